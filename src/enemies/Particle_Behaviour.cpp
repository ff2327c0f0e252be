#include "enemies/Particle_Behaviour.h"

#include "enemies/Enemy_Behaviour.h"
#include "enemies/NPC_Behaviour.h"
#include "enemies/Virus_Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TileCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"
#include "world/Quicksand_Behaviour.h"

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
        .field("maxAddedRandomSpeed", &Particle_Behaviour::maxAddedRandomSpeed)
        .field("landsOn", &Particle_Behaviour::landsOn)
        .field("landingFadeSeconds", &Particle_Behaviour::landingFadeSeconds)
        .field("splash", &Particle_Behaviour::splash);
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

// Looks one step ahead for the surface the particle would pass into. That step still runs, so it
// acts on all it meets on the way as before; after it, and before anything is drawn, the particle
// is put back against the surface.
void Particle_Behaviour::onPhysicsStep() {
    settleLanding();
    Body* body = rigidBody.get();
    if (landed_ || landsOn == LayerMask{} || !body) return;
    Physics* physics = engine().system<Physics>();
    if (!physics) return;
    const float dt = engine().time().deltaTime;
    // The move the step will make: Box2D adds gravity to the velocity before it moves the body.
    const Vec2 move = (body->velocity() + physics->gravity() * (body->gravityScale() * dt)) * dt;
    const float length = move.length();
    if (length <= 0) return;
    const Vec2 direction = move / length;
    const Vec2 size = ownExtents() * 2;
    Vec2 from = body->position();
    float reach = length;
    const Collider* passed = nullptr;
    // Its box swept along the move; triggers and one-way tiles met from below are passed over,
    // a few at most.
    for (int i = 0; i < 4; ++i) {
        const auto hit = physics->boxcast(from, size, 0, direction, reach, landsOn, passed);
        if (!hit) return;
        if (stopsParticle(*hit, direction)) {
            if (hit->distance > 0 || i > 0) {
                // The sweep stops a hair short of the surface: far under a pixel.
                landing_ = Landing{from + direction * hit->distance, hit->point};
            } else {
                // Made inside the ground (a nozzle pushed into a wall): spent before it shows.
                landed_ = true;
                engine().remove(object());
            }
            return;
        }
        from += direction * hit->distance;
        reach -= hit->distance;
        passed = hit->collider;
    }
}

void Particle_Behaviour::onFrame() {
    settleLanding();
}

Vec2 Particle_Behaviour::ownExtents() const {
    const Collider* own = get<Collider>();
    return own ? own->bounds().extents : Vec2{};
}

bool Particle_Behaviour::stopsParticle(const RayHit& hit, Vec2 direction) {
    if (!hit.collider || hit.collider->isTrigger()) return false;
    const auto* tiles = dynamic_cast<const TileCollider*>(hit.collider);
    if (!tiles || !tiles->oneWay()) return true;
    return direction.y < 0 && hit.normal.y > 0.5f && hit.distance > 0;
}

void Particle_Behaviour::settleLanding() {
    if (!landing_) return;
    const Landing at = *landing_;
    landing_.reset();
    landed_ = true;
    stopAllRoutines();
    if (Collider* own = get<Collider>()) own->setEnabled(false);
    if (Body* body = rigidBody.get()) {
        body->setVelocity({});
        body->setGravityScale(0);
    }
    // Resting against the surface, as the sweep met it.
    object().setPosition({at.centre, object().position().z});
    if (ParticleEmitter* s = splash.get()) {
        s->object().setPosition({at.point, s->object().position().z});
        s->setEnabled(true);
    }
    startRoutine(FadeAfterLanding());
}

Routine Particle_Behaviour::FadeAfterLanding() {
    Ref<SpriteRenderer> sprite(get<SpriteRenderer>());
    const float alpha = sprite ? sprite->color.a : 1.f;
    for (float t = 0; t < landingFadeSeconds; t += engine().time().deltaTime) {
        if (sprite) sprite->setAlpha(alpha * (1 - t / landingFadeSeconds));
        co_await waitFrame();
    }
    engine().remove(object());
}

void Particle_Behaviour::landOnSand(const Collider& sand) {
    Body* body = rigidBody.get();
    if (landed_ || landing_ || landsOn == LayerMask{} || !body || body->velocity().y >= 0) return;
    // Come in through the top (not from the side, deep in the bed): rest in the sand's top.
    const Vec2 at = body->position();
    const float top = sand.bounds().max().y;
    if (at.y < top - 0.5f) return;
    landing_ = Landing{{at.x, top + ownExtents().y * 0.5f}, {at.x, top}};
}

void Particle_Behaviour::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (other.isTrigger() && o.get<Quicksand_Behaviour>()) landOnSand(other);
    // None of these use the particle up: it flies on until it lands or its lifetime ends.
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
