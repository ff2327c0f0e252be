#pragma once
// A person walking the level. An infected one stops every few seconds to sneeze out droplets that
// hurt the player; it walks, and hurts on touch, through the Enemy_Behaviour beside it. The
// syringe, alcohol drops or a thrown mask cure it once: it stops sneezing, shows its healed or
// masked look, becomes a harmless "NPC" that the player walks through, and counts in the
// player's peopleVaccinated.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace booster {

class Animator;
class AudioSource;
class Body;
class Enemy_Behaviour;
class Player_Base_Class;
class SpriteRenderer;

class NPC_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<NPC_Behaviour>& t);

    // The layer a person moves to when cured: it meets the ground but not the player.
    static constexpr const char* kCuredLayer = "People";

    // --- editor fields
    // Infected and sneezing; a healthy person never sneezes.
    bool hasCovid = false;
    Ref<AudioSource> sneezeSound;  // may be unset
    Ref<AudioSource> vaccinateSound;
    Ref<AudioSource> maskSound;
    // Mean pause before each sneeze, scaled seconds, varied by up to secondsOfRandomization
    // either way.
    float secondsBetweenSneeze = 4;
    float secondsOfRandomization = 1;
    // Particles per sneeze, counted against a whole number: a fraction rounds up.
    float sneezeParticleCount = 3;
    // The warning before the droplets: the person stops, takes the sneeze pose and is heard for
    // this long first (scaled seconds; 0: all at once). Keep it under the sneeze animation's length.
    float sneezeWindUpSeconds = 0;
    TemplateRef sneezeParticlePrefab;
    // Cured, by vaccine or mask.
    bool isVaccinated = false;

    // --- run time, found at start
    Ref<Animator> animator;
    Ref<Body> rigidbody;
    Ref<SpriteRenderer> renderer;
    Ref<Enemy_Behaviour> enemyScript;
    Ref<Player_Base_Class> playerScript;

    // Cures by vaccine: true if the person was not cured before (and now is).
    bool Vaccinate();
    // Cures by mask.
    void Mask();
    // The end of a sneeze, called by the sneeze animation: the person walks on.
    void FinishSneeze();

  protected:
    void onStart() override;

  private:
    Routine SneezeEveryNSeconds();
    // Both cures: false when already cured.
    bool cure(const Ref<AudioSource>& sound, const char* flag);
};

}  // namespace booster
