#pragma once
// Keeps its object where it was in the world when it started, however its parent moves: the
// housing of a press whose head is the moving root, a sign's post on a swaying board. The object
// is put back after every frame's hooks, before drawing; its rotation and scale still follow the
// parent.
#include "platform/core/Component.h"

namespace booster {

class WorldAnchor : public Component {
  protected:
    void onStart() override { anchor_ = object().position(); }
    void onAfterFrame() override { object().setPosition(anchor_); }

  private:
    Vec3 anchor_{};
};

}  // namespace booster
