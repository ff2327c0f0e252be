#include "player/Player_ClimbState.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/physics/Body.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Player_ClimbState::InitState(Player_Base_Class& player) {
    if (player.animator) player.animator->setBool("isClimbing", true);
    player.currentMoveSpeed = player.climbSpeed;
    if (player.rigidBody) player.rigidBody->setGravityScale(0);
}

void Player_ClimbState::DoState(Player_Base_Class& player) {
    float vy = (player.joystickVertical() + player.movementValue().y) * player.climbSpeed;
    if (vy > 0) {
        // What this frame's climb may still rise, counted over the physics steps of a frame.
        const float room = ladderTop - player.feetHeight();
        const float dt = std::max(player.frameDeltaTime(), 0.02f);
        vy = std::min(vy, std::max(room, 0.0f) / dt);
    }
    if (Body* body = player.rigidBody.get()) body->setVelocity({body->velocity().x, vy});
    // Holding still on the ladder freezes the climbing animation.
    if (player.animator) player.animator->setSpeed(2 * std::fabs(vy));
    if (player.jumpKeyWentDown()) {
        if (player.isInWater)
            player.ChangeState(player.swimState);
        else
            player.ChangeState(player.jumpState);
    }
}

void Player_ClimbState::EndState(Player_Base_Class& player) {
    if (player.animator) player.animator->setBool("isClimbing", false);
    if (player.rigidBody) player.rigidBody->setGravityScale(1);
}

// No hang time is needed to jump off a ladder.
void Player_ClimbState::AButtonDown(Player_Base_Class& player) {
    if (player.isInWater) {
        player.isOnLadder = false;
        player.ChangeState(player.swimState);
    } else {
        player.ChangeState(player.jumpState);
    }
}

void Player_ClimbState::AButtonUp(Player_Base_Class&) {}
void Player_ClimbState::BButtonDown(Player_Base_Class&) {}
void Player_ClimbState::BButtonUp(Player_Base_Class&) {}

}  // namespace booster
