#pragma once
// A crate drifting down under a parachute, pushed sideways by a steady wind. A short probe below
// its collider tells when it has landed; the landing animation (flag "isGrounded") then calls
// SpawnRealCratePrefab as an animation event, which swaps the drop for a real crate.
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"
#include "platform/core/Template.h"

namespace booster {

class Animator;
class AudioSource;
class Body;
class BoxCollider;

class Parachute_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Parachute_Behaviour>& t);

    // --- editor fields
    // Sideways impulse every physics step, landed or not.
    float windXVector = 0;
    TemplateRef cratePrefab;
    Ref<AudioSource> landingSound;  // may be unset
    // Where the real crate appears (the drop's own place when unset).
    Ref<SceneObject> crateTransform;
    LayerMask groundLayerMask;
    float downRayLength = 0.16f;
    bool drawDebugGizmos = false;

    // --- run time
    Ref<Body> rigidBody;
    Ref<BoxCollider> collider;
    Ref<Animator> animator;
    bool isCrateOnGround = false;

    // The landing probe: a box half the collider's size swept down from its centre.
    bool isCrateGrounded();
    void SpawnRealCratePrefab();

  protected:
    void onStart() override;
    void onPhysicsStep() override;
};

}  // namespace booster
