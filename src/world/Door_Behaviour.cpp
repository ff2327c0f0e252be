/*
 * Moves the object between its height at start and that height plus doorOpenYOffset, one step per
 * frame, with isOpening choosing the direction. onStart has to record the height first, since
 * onFrame measures from it. A plain door stops for good at the top; a crusher flips isOpening at
 * both ends, and onContactBegin reads the same flag.
 */
#include "world/Door_Behaviour.h"

#include "platform/core/Engine.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Door_Behaviour::describe(TypeBuilder<Door_Behaviour>& t) {
    t.field("isCrusher", &Door_Behaviour::isCrusher)
        .field("doorMoveSpeed", &Door_Behaviour::doorMoveSpeed)
        .field("doorOpenYOffset", &Door_Behaviour::doorOpenYOffset)
        .field("doorOpenSound", &Door_Behaviour::doorOpenSound)
        .field("doorShutSound", &Door_Behaviour::doorShutSound);
}

namespace {
void play(const Ref<AudioSource>& s) {
    if (AudioSource* a = s.get()) a->play();
}
}  // namespace

void Door_Behaviour::onStart() {
    initialYPosition = object().position().y;
    if (!isCrusher) play(doorOpenSound);
}

void Door_Behaviour::onFrame() {
    const float dt = engine().time().deltaTime;
    const float y = object().position().y;
    if (isOpening) {
        if (y < initialYPosition + doorOpenYOffset) {
            // A crusher rises at 0.3 times the speed and falls at twice it: with speed 1 and
            // offset 0.4, about 1.3 s up and 0.2 s down.
            float s = isCrusher ? doorMoveSpeed * 0.3f : doorMoveSpeed;
            object().translate({0, s * dt, 0});
        } else {
            isOpening = false;
            play(doorShutSound);
        }
    } else if (isCrusher) {
        if (y > initialYPosition) {
            object().translate({0, -doorMoveSpeed * 2 * dt, 0});
        } else {
            isOpening = true;
            play(doorOpenSound);
        }
    }
}

void Door_Behaviour::onContactBegin(const Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Player")) return;
    if (!isCrusher || isOpening) return;
    if (auto* player = contact.other->get<Player_Base_Class>()) player->PublicDamagePlayer(100);
}

}  // namespace booster
