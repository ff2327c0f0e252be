#pragma once
// A sign whose text panel shows while the player stands in front of it. The panel's backing (its
// first sprite) is fitted around the panel's texts, so a level's wording decides the board's
// size. The texts may name controls by placeholder ("{jump} TO JUMP"): they read as the key or
// button of the device the player uses, and change (the board with them) when the player changes
// device or rebinds.
#include <string>
#include <vector>

#include "level/Control_Prompts.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class WorldText;

class Sign_Behaviour : public Component {
  public:
    Ref<SceneObject> textCanvas;
    static void describe(TypeBuilder<Sign_Behaviour>& t) {
        t.field("textCanvas", &Sign_Behaviour::textCanvas);
    }

  protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void fitBacking();
    void show(bool on) {
        if (SceneObject* o = textCanvas.get()) o->setActive(on);
    }
    // Every label of the panel that names a control, with the words as the level wrote them.
    struct Label {
        Ref<WorldText> text;
        std::string written;
        Control_Prompt_Cache prompts;
    };
    std::vector<Label> labels_;
    // True when a label's words changed.
    bool resolveLabels();
};

}  // namespace booster
