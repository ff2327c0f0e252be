/*
 * Sends a bubble upwards, hides it until it touches the water, and removes it on whichever comes
 * first of the surface, leaving the water or the end of its lifetime.
 */
#include "world/Bubble_Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace booster {

void Bubble_Behaviour::describe(TypeBuilder<Bubble_Behaviour>& t) {
    t.field("rigidBody", &Bubble_Behaviour::rigidBody)
        .field("bubbleRiseSpeed", &Bubble_Behaviour::bubbleRiseSpeed)
        .field("lifeInSeconds", &Bubble_Behaviour::lifeInSeconds);
}

void Bubble_Behaviour::onStart() {
    // Set once at the start; no later step here renews the speed.
    if (Body* body = rigidBody.get()) body->setVelocity({0, bubbleRiseSpeed});
    startRoutine(DestroyAfterLifetime());
    spriteRenderer = Ref<SpriteRenderer>(get<SpriteRenderer>());
    if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->hide();
}

void Bubble_Behaviour::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    // The surface is known by its tag, the body of water by its object name, so renaming the
    // "Water" object would leave bubbles hidden.
    if (o.compareTag("WaterSurface")) {
        engine().remove(object());
    } else if (o.name() == "Water") {
        if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->show();
    }
}

void Bubble_Behaviour::onTriggerExit(Collider& other) {
    if (other.object().name() == "Water") engine().remove(object());
}

// Clears away a bubble that meets neither the surface nor the edge of the water, including one
// created outside it that was not shown.
Routine Bubble_Behaviour::DestroyAfterLifetime() {
    co_await waitSeconds(lifeInSeconds);
    engine().remove(object());
}

}  // namespace booster
