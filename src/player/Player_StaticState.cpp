/*
 * Waits for input and hands the player on to walking, jumping or attacking; entry and exit change
 * nothing on the player.
 */
#include "player/Player_StaticState.h"

#include "player/Player_Base_Class.h"

namespace booster {

void Player_StaticState::InitState(Player_Base_Class&) {}

void Player_StaticState::DoState(Player_Base_Class& player) {
    const float h = player.joystickHorizontal();
    const float mx = player.movementValue().x;
    // Each value counts alone, so a joystick at 1 against a movement value of -1 still starts
    // walking although they sum to 0.
    if (player.joystick ? (h != 0 || mx != 0) : mx != 0) player.ChangeState(player.walkState);
    if (player.jumpKeyWentDown() && player.DownRayHit(player.groundLayerMask))
        player.ChangeState(player.jumpState);
}

void Player_StaticState::EndState(Player_Base_Class&) {}

void Player_StaticState::AButtonDown(Player_Base_Class& player) {
    // Entering the jump state zeroes hangCounter, so this jump uses it up.
    if (player.hangCounter > 0) player.ChangeState(player.jumpState);
}

void Player_StaticState::AButtonUp(Player_Base_Class&) {}

void Player_StaticState::BButtonDown(Player_Base_Class& player) {
    if (player.hasHeldItem()) player.ChangeState(player.attackState);
}

void Player_StaticState::BButtonUp(Player_Base_Class&) {}

}  // namespace booster
