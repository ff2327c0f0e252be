#include "enemies/Spider_Behaviour.h"

#include "enemies/Enemy_Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace booster {

void Spider_Behaviour::describe(TypeBuilder<Spider_Behaviour>& t) {
    t.field("webObject", &Spider_Behaviour::webObject)
        .field("dropSpeed", &Spider_Behaviour::dropSpeed)
        .field("riseSpeed", &Spider_Behaviour::riseSpeed)
        .field("secondsBetweenStates", &Spider_Behaviour::secondsBetweenStates)
        .field("collidesWith", &Spider_Behaviour::collidesWith)
        .field("collisionLookAhead", &Spider_Behaviour::collisionLookAhead)
        .field("drawDebugGizmos", &Spider_Behaviour::drawDebugGizmos);
}

void Spider_Behaviour::onStart() {
    rigidBody = get<Body>();
    if (Body* body = rigidBody.get()) body->setVelocity({0, -dropSpeed});
}

// A push (the player walking into it) would otherwise move it sideways for good; only its own
// vertical speed is its. A dead spider falls freely.
void Spider_Behaviour::onPhysicsStep() {
    const Enemy_Behaviour* enemy = get<Enemy_Behaviour>();
    if (enemy && !enemy->isAlive) return;
    if (Body* body = rigidBody.get(); body && body->velocity().x != 0)
        body->setVelocity({0, body->velocity().y});
}

void Spider_Behaviour::onFrame() {
    if (currentYDirection == 0) return;

    const Vec2 p = object().position().xy();
    const bool down = currentYDirection < 0;
    const Vec2 along{0, down ? -1.f : 1.f};
    if (drawDebugGizmos) engine().debug().ray(p, along * collisionLookAhead, {0, 1, 0, 1});
    Physics* physics = engine().system<Physics>();
    if (!physics) return;
    auto hit = physics->raycast(p, along, collisionLookAhead, collidesWith);
    if (!hit) return;

    if (down)
        startRoutine(WaitThenChangeSpeed(secondsBetweenStates, riseSpeed));
    else if (!hit->object || !hit->object->compareTag("Breakable"))
        // It climbs on through breaking platforms, as the player may break them under it.
        startRoutine(WaitThenChangeSpeed(secondsBetweenStates, -dropSpeed));
}

void Spider_Behaviour::onTriggerEnter(Collider& other) {
    const SceneObject& o = other.object();
    if (o.compareTag("WaterSurface") || o.compareTag("Lava"))
        startRoutine(WaitThenChangeSpeed(secondsBetweenStates, riseSpeed));
}

Routine Spider_Behaviour::WaitThenChangeSpeed(float seconds, float newSpeed) {
    // Inside the starting call: the probes stop at once, so no second turn starts from them.
    currentYDirection = 0;
    if (Body* body = rigidBody.get()) body->setVelocity({0, 0});
    co_await waitSeconds(seconds);
    if (Body* body = rigidBody.get()) body->setVelocity({0, newSpeed});
    currentYDirection = newSpeed < 0 ? -1 : 1;
}

}  // namespace booster
