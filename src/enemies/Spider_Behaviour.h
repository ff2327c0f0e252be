#pragma once
// A spider on its thread: it only ever moves up and down. It drops until its downward probe finds
// ground (or it enters a water surface or lava), waits, climbs until its upward probe finds a
// ceiling that is not a breakable platform, waits, and drops again, for as long as it lives.
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace booster {

class Body;

class Spider_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Spider_Behaviour>& t);

    // --- editor fields
    // The spider's web, drawn by level data; nothing here moves it.
    Ref<SceneObject> webObject;
    float dropSpeed = 1;
    float riseSpeed = 1;
    // Scaled seconds of pause at each turning point.
    float secondsBetweenStates = 1;
    // Layers the up and down probes look for; must not hold the spider's own layer, since the
    // probes start at its centre.
    LayerMask collidesWith;
    float collisionLookAhead = 0.5f;
    bool drawDebugGizmos = false;

    // --- run time
    Ref<Body> rigidBody;
    // -1 descending, 0 paused at a turning point, +1 climbing.
    int currentYDirection = -1;

  protected:
    void onStart() override;
    // Holds the sideways speed at 0. The body stays dynamic rather than kinematic: Box2D makes
    // no touch between a kinematic body and a static zone, and the spider must feel water and
    // lava.
    void onPhysicsStep() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;

  private:
    // Every turn: stop at once, wait, then move at `newSpeed` (a sign of 0 counts as climbing).
    Routine WaitThenChangeSpeed(float seconds, float newSpeed);
};

}  // namespace booster
