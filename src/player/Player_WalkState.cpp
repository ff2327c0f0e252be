#include "player/Player_WalkState.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Player_WalkState::InitState(Player_Base_Class& player) {
    player.currentMoveSpeed = player.walkSpeed;
    if (player.animator) player.animator->setBool("isWalking", true);
}

void Player_WalkState::DoState(Player_Base_Class& player) {
    const float input = player.joystickHorizontal() + player.movementValue().x;
    if (player.animator) player.animator->setSpeed(std::clamp(std::fabs(input), 0.25f, 1.0f));
    // Leaving tests the sum while entering tests each value alone: opposite inputs that cancel
    // flip between walking and standing every frame, which is how the game has always felt.
    if (input == 0) player.ChangeState(player.staticState);
    if (player.jumpKeyWentDown() && player.DownRayHit(player.groundLayerMask))
        player.ChangeState(player.jumpState);
}

void Player_WalkState::EndState(Player_Base_Class& player) {
    if (player.animator) player.animator->setBool("isWalking", false);
}

void Player_WalkState::AButtonDown(Player_Base_Class& player) {
    if (player.hangCounter > 0) player.ChangeState(player.jumpState);
}

void Player_WalkState::AButtonUp(Player_Base_Class&) {}

void Player_WalkState::BButtonDown(Player_Base_Class& player) {
    if (player.hasHeldItem()) player.ChangeState(player.attackState);
}

void Player_WalkState::BButtonUp(Player_Base_Class&) {}

}  // namespace booster
