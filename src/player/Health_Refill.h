#pragma once
// The refill button on the level screen: once per level attempt, full health back when the bar
// shows half or less.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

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

    // For the button's click list.
    void HealthButtonPressed();
    void TryRefillHealth();

    bool refillAvailable() const { return isHealthRefillAvailable; }

  protected:
    void onStart() override;

  private:
    bool isHealthRefillAvailable = true;
    Ref<Player_Base_Class> playerBaseClass;
};

}  // namespace booster
