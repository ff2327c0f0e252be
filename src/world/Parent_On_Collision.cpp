/*
 * Flies a helicopter from the moment the player touches its rope. The trigger handler records the
 * start time and place and makes the player a child of this object; from then on onFrame samples
 * the two curves by elapsed time and sets the helicopter's position relative to that start.
 * isChopperActive links the two: the first touch sets it and nothing here clears it, so the flight
 * cannot start twice.
 */
#include "world/Parent_On_Collision.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Parent_On_Collision::describe(TypeBuilder<Parent_On_Collision>& t) {
    t.field("animationCurve", &Parent_On_Collision::animationCurve)
        .field("animationSpeed", &Parent_On_Collision::animationSpeed)
        .field("animationMultiplier", &Parent_On_Collision::animationMultiplier)
        .field("ropeBoundsColliders", &Parent_On_Collision::ropeBoundsColliders)
        .field("chopperRenderer", &Parent_On_Collision::chopperRenderer)
        .field("chopperObject", &Parent_On_Collision::chopperObject);
}

void Parent_On_Collision::onStart() {
    if (Animator* a = object().getInParent<Animator>()) a->setSpeed(25);
    if (animationCurve.size() < 2 || animationSpeed.size() < 2 || animationMultiplier.size() < 2)
        log::warn("Parent_On_Collision on \"" + object().name() +
                  "\": animationCurve, animationSpeed and animationMultiplier need two elements each; "
                  "the helicopter will not fly");
}

void Parent_On_Collision::onTriggerEnter(Collider& other) {
    if (isChopperActive || !other.object().compareTag("Player")) return;
    isChopperActive = true;
    chopperAnimationStartTime = static_cast<float>(engine().time().time);
    if (SceneObject* chopper = chopperObject.get())
        chopperStartPosition = chopper->transformPoint(chopper->localPosition());
    other.object().setParent(&object());
    // Happens once, because isChopperActive blocks later entries; without that, every new touch
    // would double the speed again.
    if (Player_Base_Class* p = other.object().get<Player_Base_Class>()) p->climbSpeed *= 2;
    if (SceneObject* bounds = ropeBoundsColliders.get()) bounds->setActive(true);
}

void Parent_On_Collision::onFrame() {
    if (!isChopperActive) return;
    // onStart only warns about short lists, so this check is what keeps the [0] and [1] below in
    // range.
    if (animationCurve.size() < 2 || animationSpeed.size() < 2 || animationMultiplier.size() < 2) return;
    const float t = static_cast<float>(engine().time().time) - chopperAnimationStartTime;
    SpriteRenderer* sprite = chopperRenderer.get();
    if (sprite) sprite->flipX = true;
    const float a = animationCurve[0].evaluate(t * animationSpeed[0]);
    const float b = animationCurve[1].evaluate(t * animationSpeed[1]);
    // The flip set above is undone in a frame where the x curve has fallen: from 0.4 to 0.3 the
    // difference is 0.1, above zero.
    if (oldXPosition - a > 0 && sprite) sprite->flipX = false;
    if (SceneObject* chopper = chopperObject.get())
        chopper->setPosition({chopperStartPosition.x + a * animationMultiplier[0],
                              chopperStartPosition.y + b * animationMultiplier[1], 0});
    oldXPosition = a;
}

}  // namespace booster
