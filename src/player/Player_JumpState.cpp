#include "player/Player_JumpState.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Body.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Player_JumpState::InitState(Player_Base_Class& player) {
    if (Body* body = player.rigidBody.get()) {
        body->setVelocity({body->velocity().x, 0});
        // The impulse changes the velocity at once, so the rest of this frame already sees the
        // player rising and its probes find nothing.
        body->addImpulse({0, player.jumpForce});
    }
    if (player.animator) player.animator->setBool("isJumping", true);
    player.currentMoveSpeed = player.walkSpeed;
    player.playSound(player.jumpSound);
    jumpButtonReleased = false;
    player.hangCounter = 0;
}

void Player_JumpState::DoState(Player_Base_Class& player) {
    if (player.DownRayHit(player.groundLayerMask)) player.ChangeState(player.staticState);
    // Releasing A early cuts the rise a little every frame: the earlier, the lower the jump.
    if (Body* body = player.rigidBody.get(); body && jumpButtonReleased && body->velocity().y > 0)
        body->setVelocity({body->velocity().x, body->velocity().y * 0.85f});
}

void Player_JumpState::EndState(Player_Base_Class& player) {
    if (player.animator) player.animator->setBool("isJumping", false);
}

// No double jump: A in the air does nothing.
void Player_JumpState::AButtonDown(Player_Base_Class&) {}

void Player_JumpState::AButtonUp(Player_Base_Class&) {
    jumpButtonReleased = true;
}

void Player_JumpState::BButtonDown(Player_Base_Class& player) {
    if (player.hasHeldItem()) player.ChangeState(player.attackState);
}

void Player_JumpState::BButtonUp(Player_Base_Class&) {}

}  // namespace booster
