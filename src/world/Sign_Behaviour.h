#pragma once
// A sign whose text panel shows while the player stands in front of it. At start the panel's
// backing (its first sprite) is fitted around the panel's texts, so a level's wording decides
// the board's size.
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
    void onStart() override {
        fitBacking();
        show(false);
    }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void fitBacking();
    void show(bool on) {
        if (SceneObject* o = textCanvas.get()) o->setActive(on);
    }
};

}  // namespace booster
