#pragma once
// Switches the camera's retro screen filter on and off and stores the choice, so that it holds
// in every later scene and after a restart.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/PostProcessLayer.h"

namespace booster {

class Toggle_TV_Filter : public Component {
  public:
    static void describe(TypeBuilder<Toggle_TV_Filter>& t);

    // The filter of this component's own object, taken at start. A scene may name another
    // object's instead, so that a menu template that cannot know the scene's camera still
    // switches it: left unset, the own object's is used.
    Ref<PostProcessLayer> ppLayer;
    std::int32_t isPostEnabled = 0;

    void UpdatePostState();
    void TogglePost();

  protected:
    void onStart() override;
};

}  // namespace booster
