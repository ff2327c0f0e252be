#pragma once
// A stretch of level that needs a wider view (a big hall): while the player is inside, the
// level's zoom camera is `steps` whole steps further out, blended as the camera blends; on the way
// out it comes back in by the steps it went out. The mouse wheel keeps working inside, and what
// it changed there is kept.
#include "camera/PerfectPixelWithZoom.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Zoom_Zone : public Component {
  public:
    int steps = 1;
    Ref<PerfectPixelWithZoom> zoomCamera;  // none: the scene's own zoom camera

    static void describe(TypeBuilder<Zoom_Zone>& t);

    bool playerInside() const { return playerColliders_ > 0; }

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    int playerColliders_ = 0;  // the player's colliders inside now
    float stepsTaken_ = 0;     // how far out the entry took the view, to take back on the way out
};

}  // namespace booster
