#pragma once
// The refill button on the level screen: once per level attempt, full health back when the bar
// shows half or less. Pressed by pointer, or by the refill key and gamepad button, which the
// optional `keyLabel` under the button names.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/input/Keys.h"

namespace booster {

class Animator;
class Button_Actions;
class Image;
class Player_Base_Class;
class Text;

class Health_Refill : public Component {
  public:
    Health_Refill();
    ~Health_Refill() override;
    static void describe(TypeBuilder<Health_Refill>& t);

    Ref<Animator> healthAnimator;
    Ref<Image> healthBarFillImage;
    Ref<Text> dialogueTextObject;
    std::string refillMessageText;
    Ref<Text> keyLabel;

    // The default key and gamepad button of the "Refill" action (Button_Actions), which press
    // the button; the player may rebind them, and the label shows what they are now.
    static constexpr Key kRefillKey = Key::R;
    static constexpr GamepadButton kRefillButton = GamepadButton::North;

    // For the button's click list.
    void HealthButtonPressed();
    void TryRefillHealth();

    bool refillAvailable() const { return isHealthRefillAvailable; }

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    bool isHealthRefillAvailable = true;
    std::unique_ptr<Button_Actions> buttons_;
    Ref<Player_Base_Class> playerBaseClass;
};

}  // namespace booster
