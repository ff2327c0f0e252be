/*
 * Swaps the body's gravity for waterGravity on entry, then drains vertical speed each frame while
 * strokes on A add to it. Horizontal speed passes through unchanged, and leaving sets gravity back
 * to 1.
 */
#include "player/Player_SwimState.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/physics/Body.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Player_SwimState::InitState(Player_Base_Class& player) {
    if (player.animator) player.animator->setBool("isSwimming", true);
    player.currentMoveSpeed = player.swimSpeed;
    if (Body* body = player.rigidBody.get()) {
        body->setGravityScale(player.waterGravity);
        // Halving the vertical speed damps a fall into the water.
        body->setVelocity({body->velocity().x, body->velocity().y * 0.5f});
    }
    waterSurfaceHeight = player.object().position().y;
}

void Player_SwimState::DoState(Player_Base_Class& player) {
    const float input = player.joystickHorizontal() + player.movementValue().x;
    // With swimSpeed 3, an input of 0.2 plays at 0.6 and full input is held to 1; without input
    // the animation still runs at 0.25.
    if (player.animator)
        player.animator->setSpeed(std::clamp(std::fabs(input * player.swimSpeed), 0.25f, 1.0f));
    Body* body = player.rigidBody.get();
    if (!body) return;
    const Vec2 v = body->velocity();
    // Drag works against rising and sinking alike: with factor 2 and a 0.02 s frame, -5 becomes
    // -4.8.
    body->setVelocity({v.x, v.y - player.waterDragFactor * v.y * player.frameDeltaTime()});
    // The cap looks at the speed before the drag: strokes never push faster than 3 upwards.
    if (v.y > 3) body->setVelocity({v.x, 3});
}

void Player_SwimState::EndState(Player_Base_Class& player) {
    if (player.animator) player.animator->setBool("isSwimming", false);
    if (player.rigidBody) player.rigidBody->setGravityScale(1);
}

void Player_SwimState::AButtonDown(Player_Base_Class& player) {
    player.playSound(player.swimSound);
    // Neither ground nor hangCounter is asked for, so strokes can follow one another, each adding
    // to the current speed.
    if (player.rigidBody) player.rigidBody->addImpulse({0, player.waterJumpForce});
}

void Player_SwimState::AButtonUp(Player_Base_Class&) {}
void Player_SwimState::BButtonDown(Player_Base_Class&) {}
void Player_SwimState::BButtonUp(Player_Base_Class&) {}

}  // namespace booster
