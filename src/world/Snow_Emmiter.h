#pragma once
// Keeps two snow emitters leapfrogging along x, so that snow falls around the player however far
// the player walks. They stand 2 × emmitterWidth apart and jump by 4 × emmitterWidth.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Snow_Emmiter : public Component {
  public:
    static void describe(TypeBuilder<Snow_Emmiter>& t);

    float emmitterWidth = 0;
    Ref<SceneObject> snowEmmiterTransform01;
    Ref<SceneObject> snowEmmiterTransform02;
    Ref<SceneObject> playerTransform;
    Ref<SceneObject> currentEmmiterTransform;  // on the right
    Ref<SceneObject> nextEmmiterTransform;     // on the left

  protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace booster
