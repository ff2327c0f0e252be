#pragma once
// A sign whose text panel shows while the player stands in front of it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Sign_Behaviour : public Component {
  public:
    Ref<SceneObject> textCanvas;
    static void describe(TypeBuilder<Sign_Behaviour>& t) {
        t.field("textCanvas", &Sign_Behaviour::textCanvas);
    }

  protected:
    void onStart() override { show(false); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void show(bool on) {
        if (SceneObject* o = textCanvas.get()) o->setActive(on);
    }
};

}  // namespace booster
