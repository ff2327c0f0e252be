#pragma once
// A trigger zone that changes the level when the player walks in: it removes a blocking wall and
// rewrites a text on the screen. Every entry does it again, to no further effect.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Text;

class Collectable_Event : public Component {
  public:
    static void describe(TypeBuilder<Collectable_Event>& t);

    Ref<SceneObject> invisibleWallToDelete;
    Ref<Text> textToChange;  // may be unset
    std::string newTextString;

  protected:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace booster
