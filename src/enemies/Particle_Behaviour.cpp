#include "enemies/Particle_Behaviour.h"

#include "enemies/Enemy_Behaviour.h"
#include "enemies/NPC_Behaviour.h"
#include "enemies/Virus_Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

std::vector<std::string> enumNames(_particleType) {
    return {"mask", "sneeze", "alcohol", "fire"};
}

void Particle_Behaviour::describe(TypeBuilder<Particle_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.field("followPlayerFlip", &Particle_Behaviour::followPlayerFlip)
        .field("particleType", &Particle_Behaviour::particleType)
        .field("lifetimeInSeconds", &Particle_Behaviour::lifetimeInSeconds)
        .field("initialSpeed", &Particle_Behaviour::initialSpeed)
        .field("maxAddedRandomSpeed", &Particle_Behaviour::maxAddedRandomSpeed);
}

bool Particle_Behaviour::isSparedFromFire(std::string_view name) {
    if (name.size() >= 8) return name.substr(0, 8) == "Pangolin";
    if (name.size() >= 6) return name.substr(0, 6) == "Spider";
    return false;
}

void Particle_Behaviour::onStart() {
    rigidBody = get<Body>();

    bool flip = isFlipped;
    if (particleType != _particleType::sneeze) {
        flip = false;
        if (SceneObject* player = engine().find("Player"))
            if (auto* p = player->get<Player_Base_Class>()) flip = p->isSpriteFlipped;
        isFlipped = flip;
    }
    const float a = flip && followPlayerFlip ? -1.f : 1.f;

    Random& random = engine().random();
    const float r1 = random.range(0.f, maxAddedRandomSpeed.x);
    const float r2 = random.range(-maxAddedRandomSpeed.y, maxAddedRandomSpeed.y);
    const Vec2 s = initialSpeed + Vec2{r1, r2};
    // The square across, so that the side comes from the facing alone, whatever the sign of s.x.
    initialSpeed = {a * s.x * s.x, s.y};
    if (Body* body = rigidBody.get()) body->addImpulse(initialSpeed);

    startRoutine(DestroyAfterLifetime());
}

Routine Particle_Behaviour::DestroyAfterLifetime() {
    co_await waitSeconds(lifetimeInSeconds);
    engine().remove(object());
}

void Particle_Behaviour::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    // None of these use the particle up: it flies on until its lifetime ends.
    switch (particleType) {
        case _particleType::mask:
            break;
        case _particleType::sneeze:
            if (o.compareTag("Player"))
                if (auto* player = o.getInParent<Player_Base_Class>())
                    player->startRoutine(player->DamagePlayer(34));
            break;
        case _particleType::alcohol:
            if (o.compareTag("Virus")) {
                if (auto* virus = o.getInParent<Virus_Behaviour>()) virus->DestroyEnemy();
            } else if (o.compareTag("Infected")) {
                if (auto* person = o.getInParent<NPC_Behaviour>()) person->Vaccinate();
            }
            break;
        case _particleType::fire:
            if (o.compareTag("Enemy") || o.compareTag("Infected")) {
                if (!isSparedFromFire(o.name()))
                    if (auto* enemy = o.getInParent<Enemy_Behaviour>()) enemy->DestroyEnemy(true);
            } else if (o.compareTag("Virus")) {
                if (auto* virus = o.getInParent<Virus_Behaviour>()) virus->DestroyEnemy();
            }
            break;
    }
}

void Particle_Behaviour::onContactBegin(const Contact& contact) {
    if (particleType != _particleType::mask || !contact.other || !contact.other->compareTag("Infected"))
        return;
    if (auto* person = contact.other->getInParent<NPC_Behaviour>()) person->Mask();
    engine().remove(object());
}

}  // namespace booster
