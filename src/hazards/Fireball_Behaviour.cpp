/*
 * Hurts the player on a trigger overlap or a solid contact while the player takes input, and turns
 * the sprite over once when the fall begins. The start hook finds the player, sprite and body that
 * the later hooks read, and the physics step hook saves the vertical speed for the contact test.
 * The lifetime does not start by itself: the maker of the fireball has to call
 * PublicDestroyAfterLifetime, as a lava pool does.
 */
#include "hazards/Fireball_Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Fireball_Behaviour::describe(TypeBuilder<Fireball_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.field("allowFlipY", &Fireball_Behaviour::allowFlipY)
        .field("hitValue", &Fireball_Behaviour::hitValue)
        .field("onlyHitOnFall", &Fireball_Behaviour::onlyHitOnFall)
        .operation("PublicDestroyAfterLifetime", &Fireball_Behaviour::PublicDestroyAfterLifetime);
}

void Fireball_Behaviour::onStart() {
    playerClass = engine().findComponent<Player_Base_Class>("Player");
    spriteRenderer = Ref<SpriteRenderer>(get<SpriteRenderer>());
    rigidbody = Ref<Body>(get<Body>());
}

void Fireball_Behaviour::onFrame() {
    if (!allowFlipY || hasFlipped || !falling()) return;
    hasFlipped = true;
    if (SpriteRenderer* sprite = spriteRenderer.get()) {
        // Mirroring both axes equals a half turn of the picture. hasFlipped is never cleared, so a
        // ball that bounces and falls again is not turned back.
        sprite->flipX = !sprite->flipX;
        sprite->flipY = !sprite->flipY;
    }
}

void Fireball_Behaviour::onPhysicsStep() {
    if (const Body* body = rigidbody.get()) {
        stepStartVelocityY_ = body->velocity().y;
        stepped_ = true;
    }
}

// onlyHitOnFall has no say here: an overlap hurts whether the ball rises or falls.
void Fireball_Behaviour::onTriggerEnter(Collider& other) {
    if (!playerCanBeHurt(other.object())) return;
    playerClass->PublicDamagePlayer(hitValue);
}

void Fireball_Behaviour::onContactBegin(const Contact& contact) {
    if (!contact.other || !playerCanBeHurt(*contact.other)) return;
    // Until a step has been recorded the current speed decides. After that a ball that fell at -4
    // and was stopped by the impact reads 0 now, but the stored -4 still counts as falling.
    if (onlyHitOnFall && !(stepped_ ? stepStartVelocityY_ < 0 : falling())) return;
    playerClass->PublicDamagePlayer(hitValue);
}

void Fireball_Behaviour::PublicDestroyAfterLifetime(float lifetime) {
    startRoutine(DestroyAfterLifetime(lifetime));
}

Routine Fireball_Behaviour::DestroyAfterLifetime(float lifetime) {
    co_await waitSeconds(lifetime);
    engine().remove(object());
}

bool Fireball_Behaviour::falling() const {
    // A contact can come in the fireball's first step, before its start hook found the body.
    const Body* body = rigidbody ? rigidbody.get() : get<Body>();
    return body && body->velocity().y < 0;
}

// While playerClass is unset, as before the start hook, the answer is false. A true answer also
// means that the callers may use playerClass without a check of their own.
bool Fireball_Behaviour::playerCanBeHurt(const SceneObject& other) const {
    const Player_Base_Class* p = playerClass.get();
    return other.compareTag("Player") && p && p->isInputEnabled;
}

}  // namespace booster
