#include "world/Make_Moving_Platform.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Make_Moving_Platform::describe(TypeBuilder<Make_Moving_Platform>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.field("sound", &Make_Moving_Platform::sound)
        .field("playerActivated", &Make_Moving_Platform::playerActivated)
        .field("playerDeactivated", &Make_Moving_Platform::playerDeactivated)
        .field("updatePlayerTransform", &Make_Moving_Platform::updatePlayerTransform)
        .field("speed", &Make_Moving_Platform::speed)
        .field("movementVector", &Make_Moving_Platform::movementVector)
        .field("movesBackAndForth", &Make_Moving_Platform::movesBackAndForth)
        .field("allowSpriteFlipX", &Make_Moving_Platform::allowSpriteFlipX);
}

void Make_Moving_Platform::onStart() {
    if (SceneObject* p = engine().find("Player")) playerClass = p->get<Player_Base_Class>();
    renderer = get<SpriteRenderer>();
    rigidBody = get<Body>();
    initialPosition = rigidBody ? rigidBody->position() : object().position().xy();
    currentDirection = movementVector;
    edgeHit = false;
    isActive = !playerActivated;
}

bool Make_Moving_Platform::turnAxis(float p, float start, float m, float& direction) {
    if (direction > 0 && p > highEnd(start, m)) {
        edgeHit = true;
        direction = -std::abs(m);
    } else if (direction <= 0 && p < lowEnd(start, m)) {
        edgeHit = true;
        direction = std::abs(m);
        return true;
    }
    return false;
}

void Make_Moving_Platform::onPhysicsStep() {
    Body* body = rigidBody.get();
    if (!body) return;
    if (isActive) body->setVelocity(currentDirection.normalized() * speed);
    // Two physics steps in one frame: the rider still moves by what was handed over before the
    // first, while this step may already move the platform another way.
    if (Player_Base_Class* p = playerClass.get(); p && playerTouches > 0 && p->carrier.get() == &object())
        p->followCarry(body->velocity());

    // The turn shows in the velocity only at the next step, so the platform overshoots an end by
    // up to two steps' travel.
    const Vec2 p = body->position();
    if (turnAxis(p.x, initialPosition.x, movementVector.x, currentDirection.x) && playerDeactivated)
        currentDirection = {0, 0};
    if (turnAxis(p.y, initialPosition.y, movementVector.y, currentDirection.y) && playerDeactivated)
        currentDirection = {0, 0};

    if (allowSpriteFlipX)
        if (SpriteRenderer* r = renderer.get()) r->flipX = currentDirection.x < 0;

    if (!movesBackAndForth && edgeHit) {
        engine().remove(object());
        return;
    }
    // Every step, not only on landing: a carry kept from the landing would push the rider off
    // at the first turn or stop.
    if (updatePlayerTransform && playerTouches > 0) handOver();
}

Vec2 Make_Moving_Platform::nextVelocity() const {
    if (isActive) return currentDirection.normalized() * speed;
    const Body* body = rigidBody.get();
    return body ? body->velocity() : Vec2{};
}

bool Make_Moving_Platform::playerRidesAnother() const {
    Player_Base_Class* p = playerClass.get();
    if (!p) return false;
    SceneObject* under = p->DownRayHit(p->groundLayerMask);
    return under && under != &object() && under->compareTag("Platform");
}

void Make_Moving_Platform::handOver() {
    if (Player_Base_Class* p = playerClass.get(); p && !playerRidesAnother())
        p->parentVelocity = nextVelocity();
}

// Any touch of the player counts as a landing, whichever side it comes from.
void Make_Moving_Platform::onContactBegin(const Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Player")) return;
    ++playerTouches;
    isActive = true;
    if (AudioSource* s = sound.get()) s->play();
    currentDirection = movementVector;
    // Brushing this one while riding another leaves the rider's carry alone.
    if (updatePlayerTransform) handOver();
}

void Make_Moving_Platform::onContactEnd(const Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Player")) return;
    if (playerTouches > 0) --playerTouches;
    if (playerDeactivated)
        if (AudioSource* s = sound.get()) s->stop();
    // Cleared even when it was never handed over: a stale carry would push the player along
    // on the next platform. But a player who stepped straight onto another platform keeps the
    // carry that one has just handed over.
    if (Player_Base_Class* p = playerClass.get(); p && !playerRidesAnother()) p->parentVelocity = {0, 0};
    if (playerDeactivated) currentDirection = -movementVector;
}

}  // namespace booster
