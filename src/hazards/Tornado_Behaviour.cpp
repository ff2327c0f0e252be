/*
 * Finds the player's body and script once at start; the trigger hooks act on these two refs and
 * use the arriving collider only for its tag. Entering plays the sound and may change the player's
 * state, and staying raises the vertical speed step by step.
 */
#include "hazards/Tornado_Behaviour.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Tornado_Behaviour::describe(TypeBuilder<Tornado_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.field("upwardForce", &Tornado_Behaviour::upwardForce)
        .field("maxYSpeed", &Tornado_Behaviour::maxYSpeed)
        .field("tornadoJumpSound", &Tornado_Behaviour::tornadoJumpSound);
}

void Tornado_Behaviour::onStart() {
    if (SceneObject* p = engine().find("Player")) {
        playerRigidbody = p->get<Body>();
        playerBaseScript = p->get<Player_Base_Class>();
    }
}

void Tornado_Behaviour::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (AudioSource* s = tornadoJumpSound.get()) s->play();
    // A swimmer is lifted but keeps swimming, with the water's gravity.
    if (Player_Base_Class* p = playerBaseScript.get(); p && !p->isInWater) p->ChangeState(p->staticState);
}

void Tornado_Behaviour::onTriggerStay(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    Body* body = playerRigidbody.get();
    // The limit is tested before the push, so the speed can end above it: with maxYSpeed 5 and
    // upwardForce 2, a speed of 4.5 becomes 6.5 and the next step adds nothing.
    if (body && body->velocity().y < maxYSpeed) body->setVelocity(body->velocity() + Vec2{0, upwardForce});
}

}  // namespace booster
