/*
 * Traps the player on entry: stops the body, switches the animation flags to the dead look, swaps
 * in the player's own quicksand gravity and turns input off. Nothing here undoes any of it.
 */
#include "world/Quicksand_Behaviour.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Quicksand_Behaviour::describe(TypeBuilder<Quicksand_Behaviour>& t) {
    t.field("quicksandSound", &Quicksand_Behaviour::quicksandSound);
}

void Quicksand_Behaviour::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (!o.compareTag("Player")) return;
    Player_Base_Class* player = o.get<Player_Base_Class>();
    Body* body = o.get<Body>();
    if (!player) return;
    // Clears the speed of the fall or run, so that the sinking starts from rest under the new
    // gravity.
    if (body) body->setVelocity({0, 0});
    if (Animator* anim = player->animator.get()) {
        anim->setBool("isWalking", false);
        anim->setBool("isJumping", false);
        anim->setBool("isDead", true);
    }
    if (body) body->setGravityScale(player->quicksandGravity);
    player->isInputEnabled = false;
    player->isInQuicksand = true;
    if (quicksandSound) quicksandSound->play();
}

}  // namespace booster
