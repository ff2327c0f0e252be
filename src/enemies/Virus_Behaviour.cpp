#include "enemies/Virus_Behaviour.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Virus_Behaviour::describe(TypeBuilder<Virus_Behaviour>& t) {
    t.looksUp("Player");
    t.field("lifetime", &Virus_Behaviour::lifetime)
        .field("attackValue", &Virus_Behaviour::attackValue)
        .field("initialForce", &Virus_Behaviour::initialForce)
        .field("moveSpeed", &Virus_Behaviour::moveSpeed)
        .field("minSecondsBetweenForce", &Virus_Behaviour::minSecondsBetweenForce)
        .field("maxSecondsBetweenForce", &Virus_Behaviour::maxSecondsBetweenForce)
        .operation("DestroyEnemy", &Virus_Behaviour::DestroyEnemy);
}

void Virus_Behaviour::onStart() {
    playerTransform = engine().find("Player");
    rigidbody = get<Body>();
    dieSound = get<AudioSource>();
    collider = get<Collider>();
    renderer = get<SpriteRenderer>();

    if (Body* body = rigidbody.get()) body->addImpulse(initialForce);
    startRoutine(AddRandomForce());
    if (lifetime > 0) startRoutine(DestroyAfterLifetime());
}

Routine Virus_Behaviour::AddRandomForce() {
    for (;;) {
        co_await waitSeconds(engine().random().range(minSecondsBetweenForce, maxSecondsBetweenForce));
        SceneObject* player = playerTransform.get();
        Body* body = rigidbody.get();
        if (!player || !body) continue;
        // Between pushes physics has its way with this velocity (gravity, drag, bounces).
        body->setVelocity((player->position().xy() - object().position().xy()) * moveSpeed);
    }
}

Routine Virus_Behaviour::DestroyAfterLifetime() {
    co_await waitSeconds(lifetime);
    engine().remove(object());
}

void Virus_Behaviour::onContactBegin(const Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Player")) return;
    Player_Base_Class* player = contact.other->getInParent<Player_Base_Class>();
    if (!player) return;
    // Kept halved: the value is the virus's own from here on.
    if (player->hasHazmatSuit) attackValue /= 2;
    player->PublicDamagePlayer(attackValue);
    startRoutine(DestroyVirus());
}

void Virus_Behaviour::DestroyEnemy() {
    startRoutine(DestroyVirus());
}

Routine Virus_Behaviour::DestroyVirus() {
    AudioSource* sound = dieSound.get();
    if (sound) sound->play();
    // Without a collider it can neither hurt the player again nor be hit by particles.
    if (Collider* c = collider.get()) c->setEnabled(false);
    if (SpriteRenderer* r = renderer.get()) r->hide();

    // It stays, invisible, so that the sound is not cut off with it.
    while (dieSound.get() && dieSound->isPlaying()) co_await waitFrame();
    engine().remove(object());
}

}  // namespace booster
