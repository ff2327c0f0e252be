#pragma once
// A platform (tagged "Breakable") that cracks when the player stands on it or the boss hits it,
// falls apart into debris and, unless told otherwise, comes back after a while with a short
// blink. The break itself is timed by the breaking animation: it calls PlayCrackSound and
// BreakPlatform as animation events.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace booster {

class Animator;
class AudioSource;
class BoxCollider;
class SpriteRenderer;

class Breaking_Platform : public Component {
  public:
    static void describe(TypeBuilder<Breaking_Platform>& t);

    // --- editor fields
    bool allowRespawn = true;
    TemplateRef brokenPlatformPrefab;
    Ref<AudioSource> crackSound;
    Ref<AudioSource> breakSound;
    // Scaled seconds from the break to the return (or the removal).
    float timeUntilRespawn = 0;
    bool isBreakingFast = false;

    // --- run time
    Ref<Animator> animator;
    Ref<BoxCollider> boxCollider;
    Ref<SpriteRenderer> spriteRenderer;
    // Started and not yet broken.
    bool isBreaking = false;

    // Starts the breaking animation; ignored while a break is under way.
    void StartBreak();
    void PlayCrackSound();
    // Breaks the platform now and brings it back later.
    void BreakPlatform();

  protected:
    void onStart() override;

  private:
    Routine FinishBreakPlatfom();
    void findParts();
};

}  // namespace booster
