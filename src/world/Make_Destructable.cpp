/*
 * Trigger touches and PublicDamageObject each start a DamageObject routine, and several of these
 * can be under way at once while the object blinks. They share health, lowered as soon as a
 * routine runs, and isDestroyed, which lets a single one go on to the destruction.
 */
#include "world/Make_Destructable.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace booster {

void Make_Destructable::describe(TypeBuilder<Make_Destructable>& t) {
    t.field("allowBlink", &Make_Destructable::allowBlink)
        .field("health", &Make_Destructable::health)
        .field("brokenPrefab", &Make_Destructable::brokenPrefab)
        .field("hitSound", &Make_Destructable::hitSound)
        .field("breakSound", &Make_Destructable::breakSound)
        .operation("PublicDamageObject", &Make_Destructable::PublicDamageObject);
}

void Make_Destructable::onStart() {
    spriteRenderer = get<SpriteRenderer>();
}

void Make_Destructable::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    const bool fire = o.compareTag("Fire");
    if (!fire && !o.compareTag("Axe")) return;
    if (fire) engine().remove(o);
    startRoutine(DamageObject(1));
}

void Make_Destructable::PublicDamageObject(int amount) {
    startRoutine(DamageObject(amount));
}

Routine Make_Destructable::DamageObject(int damageAmount) {
    // Fetched here if still unset, so that damage arriving before onStart can blink and hide the
    // sprite too.
    if (!spriteRenderer) spriteRenderer = get<SpriteRenderer>();
    health -= damageAmount;
    // A hit while the sound is still playing does not restart it.
    if (AudioSource* s = hitSound.get(); s && !s->isPlaying()) s->play();
    if (allowBlink) {
        if (SpriteRenderer* r = spriteRenderer.get()) r->setColor({1, 1, 1, 0});
        co_await waitSeconds(0.1f);
        if (SpriteRenderer* r = spriteRenderer.get()) r->setColor(Color::white());
    }
    // With health 1, two hits within one blink bring it to -1. Both routines then wake with health
    // spent: the first goes on and sets isDestroyed, the second ends here.
    if (health > 0 || isDestroyed) co_return;

    isDestroyed = true;
    const Vec3 at = object().position();
    const float rotation = object().rotation();
    for (const TemplateRef& t : brokenPrefab)
        if (t) engine().instantiate(*t, at, rotation);
    if (AudioSource* s = breakSound.get()) s->play();
    if (SpriteRenderer* r = spriteRenderer.get()) r->hide();
    // Every collider of the object: touches during the last two seconds must not be reported.
    for (Collider* c : object().getAll<Collider>()) c->setEnabled(false);

    // A fixed wait, not tied to the length of the break sound.
    co_await waitSeconds(2);
    engine().remove(object());
}

}  // namespace booster
