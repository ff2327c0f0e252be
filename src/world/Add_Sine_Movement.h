#pragma once
// Bobs or sways its object on sine waves of game time. With overridePosition the object is held
// at its start place plus the wave; without, the wave is added every step on top of other motion.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Add_Sine_Movement : public Component {
  public:
    static void describe(TypeBuilder<Add_Sine_Movement>& t);

    bool randomizeStart = false;
    bool overridePosition = true;
    Vec3 amplitude{0.002f, 0, 0};  // z unused
    Vec3 frequency{10, 0, 0};      // radians per second of game time; z unused
    Vec3 initialPosition{};
    float offset = 0;  // phase, in seconds added to the game time

  protected:
    void onStart() override;
    void onPhysicsStep() override;
};

}  // namespace booster
