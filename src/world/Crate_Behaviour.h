#pragma once
// A crate that bursts when the player lands on it (the player's ground probe calls BreakCrate),
// leaving debris and, when set, its contents. The crate object stays, invisible and without a
// collider, until its break sound has finished.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace booster {

class AudioSource;
class BoxCollider;
class SpriteRenderer;

class Crate_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Crate_Behaviour>& t);

    // --- editor fields
    TemplateRef crateContentsPrefab;  // may be unset
    TemplateRef brokenCratePrefab;
    Ref<AudioSource> crateBreakSound;  // may be unset

    // --- run time
    Ref<BoxCollider> boxCollider;
    Ref<SpriteRenderer> spriteRenderer;

    // No guard against a second call: the first switches the collider off at once, so the probe
    // does not find the crate again.
    void BreakCrate();

  protected:
    void onStart() override;

  private:
    Routine DestroyCrate();
    void findParts();
};

}  // namespace booster
