#pragma once
// An object with hit points. Each touch of the pick axe's hit zone ("Axe") or of a fire particle
// ("Fire", used up by the touch) takes one; PublicDamageObject takes any amount. At zero it
// falls apart into debris and is removed two seconds later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace booster {

class AudioSource;
class SpriteRenderer;

class Make_Destructable : public Component {
  public:
    static void describe(TypeBuilder<Make_Destructable>& t);

    // --- editor fields
    // Each hit turns the sprite fully transparent for 0.1 s.
    bool allowBlink = false;
    // May go below 0.
    int health = 0;
    // All spawned, in this order, on destruction.
    std::vector<TemplateRef> brokenPrefab;
    Ref<AudioSource> hitSound;    // may be unset
    Ref<AudioSource> breakSound;  // may be unset

    // --- run time
    // Destruction has begun; blocks a second one.
    bool isDestroyed = false;
    Ref<SpriteRenderer> spriteRenderer;

    void PublicDamageObject(int amount);

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;

  private:
    // Each hit runs its own; with a blink, health is tested only after it.
    Routine DamageObject(int damageAmount);
};

}  // namespace booster
