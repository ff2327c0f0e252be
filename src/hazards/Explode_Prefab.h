#pragma once
// The root of a debris template: at start it throws every piece upward with its own random
// strength, and after `lifetimeInSeconds` removes the whole burst.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace booster {

class Body;

class Explode_Prefab : public Component {
  public:
    static void describe(TypeBuilder<Explode_Prefab>& t);

    float lifetimeInSeconds = 0;
    // Per-axis scale of the random impulses.
    Vec2 explodeForce{};
    // Every body of the object and its children, found at start.
    std::vector<Ref<Body>> rigidBodies;

  protected:
    void onStart() override;

  private:
    Routine DestroyAfterLifetime();
};

}  // namespace booster
