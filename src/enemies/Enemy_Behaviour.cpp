#include "enemies/Enemy_Behaviour.h"

#include <cmath>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"

namespace booster {

void Enemy_Behaviour::describe(TypeBuilder<Enemy_Behaviour>& t) {
    t.field("isGroundEnemy", &Enemy_Behaviour::isGroundEnemy)
        .field("moveSpeed", &Enemy_Behaviour::moveSpeed)
        .field("maxXPatrol", &Enemy_Behaviour::maxXPatrol)
        .field("attackValue", &Enemy_Behaviour::attackValue)
        .field("deathDuration", &Enemy_Behaviour::deathDuration)
        .field("deathFrame", &Enemy_Behaviour::deathFrame)
        .field("dieSound", &Enemy_Behaviour::dieSound)
        .field("collidesWith", &Enemy_Behaviour::collidesWith)
        .field("collisionLookAhead", &Enemy_Behaviour::collisionLookAhead)
        .field("drawDebugGizmos", &Enemy_Behaviour::drawDebugGizmos)
        .operation("DestroyEnemy", &Enemy_Behaviour::DestroyEnemy);
}

void Enemy_Behaviour::onStart() {
    rigidbody = get<Body>();
    collider.clear();
    for (Collider* c : object().getAll<Collider>()) collider.emplace_back(c);
    renderer = get<SpriteRenderer>();
    animator = get<Animator>();
    isAlive = true;
    direction = {sign(moveSpeed), 0};
    initalPosition = object().position().xy();
    moveSpeed = std::abs(moveSpeed);
}

void Enemy_Behaviour::onFrame() {
    if (!isAlive) return;

    const Vec2 p = object().position().xy();
    const Vec2 heading = direction.normalized();
    // No layers to look for (spiders): nothing can be found, so no cast.
    if (Physics* physics = engine().system<Physics>(); physics && collidesWith.bits != 0)
        if (physics->raycast(p, heading, collisionLookAhead, collidesWith)) direction.x = -direction.x;

    // The band runs after the ray and wins: an enemy pushed out of it always heads back in.
    if (maxXPatrol > 0) {
        const float x = object().position().x;
        if (x < initalPosition.x)
            direction.x = 1;
        else if (x > initalPosition.x + maxXPatrol)
            direction.x = -1;
    }

    if (moveSpeed != 0) {
        const float v = moveSpeed * direction.x;
        if (SpriteRenderer* r = renderer.get()) {
            if (v < 0)
                r->flipX = true;
            else if (v > 0)
                r->flipX = false;
        }
        if (Body* body = rigidbody.get()) body->setVelocity({v, body->velocity().y});
    }

    if (drawDebugGizmos) {
        engine().debug().ray(p, direction.normalized() * collisionLookAhead, {0, 1, 0, 1});
        engine().debug().ray(initalPosition, {maxXPatrol, 0}, {1, 1, 0, 1});
    }
}

void Enemy_Behaviour::DestroyEnemy(bool fallFromScreen) {
    if (isAlive) startRoutine(KillEnemy(fallFromScreen));
}

Routine Enemy_Behaviour::KillEnemy(bool fallFromScreen) {
    isAlive = false;

    // Triggers: it blocks nothing and makes no more solid contacts, so it cannot hurt the player.
    for (const Ref<Collider>& c : collider)
        if (Collider* col = c.get()) col->setTrigger(true);

    if (Animator* a = animator.get()) a->setEnabled(false);
    if (SpriteRenderer* r = renderer.get(); r && deathFrame) r->setSprite(deathFrame);

    Body* body = rigidbody.get();
    if (body) {
        body->setGravityScale(1);
        body->setBodyType(BodyType::Dynamic);
    }
    // Off the enemy layers, so that the stomp probe no longer finds it.
    object().setLayer(std::string_view("Default"));
    if (AudioSource* s = dieSound.get()) s->play();

    if (body) {
        if (!isGroundEnemy || fallFromScreen) {
            // A hop, then a fall through everything: its colliders are triggers now. It falls
            // behind the level's ground, which would otherwise show it sinking through the floor.
            body->setVelocity({0, 0});
            body->addImpulse({0, 2});
            if (SpriteRenderer* r = renderer.get()) r->sortingOrder = kBehindGroundOrder;
        } else {
            // Stomped flat where it stood.
            body->setGravityScale(0);
            body->setVelocity({0, 0});
        }
    }

    co_await waitSeconds(deathDuration);
    engine().remove(object());
}

}  // namespace booster
