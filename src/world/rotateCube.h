#pragma once
// Spins its object by a fixed step every frame (not scaled by the frame time).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class rotateCube : public Component {
  public:
    static void describe(TypeBuilder<rotateCube>& t) { t.field("speed", &rotateCube::speed); }

    // Degrees per frame about the object's own x, y and z axes. Objects in this engine turn only
    // about z, so x and y have no effect.
    Vec3 speed{};

  protected:
    void onFrame() override;
};

}  // namespace booster
