#pragma once
// A pickup: a sprite and a box trigger zone whose tag is all it is. The player's first touch
// hands the tag to the player's inventory, floats the tag up as a word and removes the pickup
// once its sound has played out.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace booster {

class AudioSource;
class BoxCollider;
class Player_Base_Class;
class SpriteRenderer;

class Make_Collectable : public Component {
  public:
    static void describe(TypeBuilder<Make_Collectable>& t);

    // --- editor fields
    Ref<AudioSource> pickupSound;  // may be unset
    // Carries Make_Text_World_Space.
    TemplateRef pickupTextPrefab;
    float activationDelayInSeconds = 0.5f;

    // --- run time
    // Set by the first valid touch; every later one is ignored.
    bool isCollected = false;
    Ref<SpriteRenderer> renderer;
    Ref<BoxCollider> collider;
    Ref<Player_Base_Class> playerClass;

    // Switches the collider on after the delay, whether the template left it on or off.
    Routine ActivatePickup();
    Routine Collected();

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace booster
