#pragma once
// A lava pool that throws fireballs from random points along its width, up and to a random side.
// The lava itself hurts no one; its fireballs do.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Template.h"

namespace booster {

class BoxCollider;

class Lava_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Lava_Behaviour>& t);

    TemplateRef fireballPrefab;
    float secondsBetweenFireballs = 0;
    Vec2 fireballVector{};
    float fireballYOffset = 0;
    float fireballLifetimeInSeconds = 5;
    float lavaFireballEdgePadding = 0.25f;
    Vec3 fireballRotation{};
    Ref<BoxCollider> collider;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    Routine CreateFireballs();
    void ThrowFireball();

    bool warnedNoFireball_ = false;
};

}  // namespace booster
