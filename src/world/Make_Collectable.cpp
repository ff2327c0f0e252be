/*
 * Takes a pickup from arming to removal. onStart caches the parts and starts the arming delay; the
 * first touch by the player marks the pickup as taken, hands over its tag and starts Collected,
 * which does the visible and audible part over several frames. The inventory therefore has the
 * item at once, while the object itself lingers.
 */
#include "world/Make_Collectable.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"
#include "world/Make_Text_World_Space.h"

namespace booster {

void Make_Collectable::describe(TypeBuilder<Make_Collectable>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.field("pickupSound", &Make_Collectable::pickupSound)
        .field("pickupTextPrefab", &Make_Collectable::pickupTextPrefab)
        .field("activationDelayInSeconds", &Make_Collectable::activationDelayInSeconds)
        .field("isCollected", &Make_Collectable::isCollected);
}

void Make_Collectable::onStart() {
    playerClass = engine().findComponent<Player_Base_Class>("Player");
    renderer = Ref<SpriteRenderer>(get<SpriteRenderer>());
    collider = Ref<BoxCollider>(get<BoxCollider>());
    startRoutine(ActivatePickup());
}

Routine Make_Collectable::ActivatePickup() {
    co_await waitSeconds(activationDelayInSeconds);
    // Re-arming a collected pickup does no harm: isCollected blocks it.
    if (BoxCollider* c = collider.get()) c->setEnabled(true);
}

void Make_Collectable::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player") || isCollected) return;
    // Set here and not in the routine, so that another touch reported before the collider is off
    // is already turned away.
    isCollected = true;
    if (BoxCollider* c = collider.get()) c->setEnabled(false);
    if (Player_Base_Class* player = playerClass.get()) player->AddToInventory(object().tag());
    startRoutine(Collected());
}

Routine Make_Collectable::Collected() {
    if (AudioSource* s = pickupSound.get()) s->play();
    if (SpriteRenderer* r = renderer.get()) r->hide();
    if (pickupTextPrefab) {
        SceneObject& text = engine().instantiate(*pickupTextPrefab, object().position(), object().rotation());
        // A template without Make_Text_World_Space is still spawned, but keeps its own text.
        if (auto* floating = text.get<Make_Text_World_Space>()) floating->SetText(object().tag());
    }
    // The sound plays on this object's child, so the object stays, hidden and without a working
    // collider, until it has finished.
    for (;;) {
        // Resolved anew after every wait, as the source may be gone by then. With no sound the
        // loop ends at once and the pickup is removed without a wait.
        AudioSource* s = pickupSound.get();
        if (!s || !s->isPlaying()) break;
        co_await waitFrame();
    }
    engine().remove(object());
    co_await waitFrame();
}

}  // namespace booster
