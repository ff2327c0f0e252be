#pragma once
// The refill button on the level screen: once per level attempt, full health back when the bar
// shows half or less. Pressed by pointer, or by the refill key and gamepad button, which the
// optional `keyLabel` under the button names.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/input/Keys.h"

namespace booster {

class Animator;
class Image;
class Player_Base_Class;
class Text;

class Health_Refill : public Component {
  public:
    static void describe(TypeBuilder<Health_Refill>& t);

    Ref<Animator> healthAnimator;
    Ref<Image> healthBarFillImage;
    Ref<Text> dialogueTextObject;
    std::string refillMessageText;
    Ref<Text> keyLabel;

    // The keyboard key and gamepad button that press the button, and the label's text for them.
    static constexpr Key kRefillKey = Key::R;
    static constexpr GamepadButton kRefillButton = GamepadButton::North;
    static constexpr const char* kKeyLabelText = "R / Y";

    // For the button's click list.
    void HealthButtonPressed();
    void TryRefillHealth();

    bool refillAvailable() const { return isHealthRefillAvailable; }

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    bool isHealthRefillAvailable = true;
    Ref<Player_Base_Class> playerBaseClass;
};

}  // namespace booster
