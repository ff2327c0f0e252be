#include "enemies/NPC_Behaviour.h"

#include "enemies/Enemy_Behaviour.h"
#include "enemies/Particle_Behaviour.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"

namespace booster {

void NPC_Behaviour::describe(TypeBuilder<NPC_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.field("hasCovid", &NPC_Behaviour::hasCovid)
        .field("sneezeSound", &NPC_Behaviour::sneezeSound)
        .field("vaccinateSound", &NPC_Behaviour::vaccinateSound)
        .field("maskSound", &NPC_Behaviour::maskSound)
        .field("secondsBetweenSneeze", &NPC_Behaviour::secondsBetweenSneeze)
        .field("secondsOfRandomization", &NPC_Behaviour::secondsOfRandomization)
        .field("sneezeParticleCount", &NPC_Behaviour::sneezeParticleCount)
        .field("sneezeWindUpSeconds", &NPC_Behaviour::sneezeWindUpSeconds)
        .field("sneezeParticlePrefab", &NPC_Behaviour::sneezeParticlePrefab)
        .operation("Vaccinate", &NPC_Behaviour::Vaccinate)
        .operation("Mask", &NPC_Behaviour::Mask)
        .operation("FinishSneeze", &NPC_Behaviour::FinishSneeze);
}

void NPC_Behaviour::onStart() {
    animator = get<Animator>();
    rigidbody = get<Body>();
    renderer = get<SpriteRenderer>();
    enemyScript = get<Enemy_Behaviour>();
    if (SceneObject* player = engine().find("Player")) playerScript = player->get<Player_Base_Class>();

    if (hasCovid) startRoutine(SneezeEveryNSeconds());
}

Routine NPC_Behaviour::SneezeEveryNSeconds() {
    while (!isVaccinated) {
        co_await waitSeconds(secondsBetweenSneeze +
                             engine().random().range(-secondsOfRandomization, secondsOfRandomization));
        // A person killed meanwhile sneezes no more through its death time.
        if (const Enemy_Behaviour* walk = enemyScript.get(); walk && !walk->isAlive) co_return;

        // The person stands still until the sneeze animation's end calls FinishSneeze.
        if (Body* body = rigidbody.get()) body->setVelocity({0, 0});
        if (Enemy_Behaviour* walk = enemyScript.get()) walk->setEnabled(false);
        if (AudioSource* s = sneezeSound.get()) s->play();
        if (sneezeWindUpSeconds > 0) {
            // Seen and heard before the droplets fly, so the player can step back. A cure meanwhile
            // stops this routine.
            if (Animator* a = animator.get()) a->setBool("isSneezing", true);
            co_await waitSeconds(sneezeWindUpSeconds);
            if (const Enemy_Behaviour* walk = enemyScript.get(); walk && !walk->isAlive) co_return;
        }

        const SpriteRenderer* r = renderer.get();
        const bool facesLeft = r && r->flipX;
        if (sneezeParticlePrefab)
            for (int i = 0; i < sneezeParticleCount; ++i) {
                SceneObject& particle =
                    engine().instantiate(*sneezeParticlePrefab, object().position(), object().rotation());
                // Before the particle's start, which throws it by this.
                if (auto* p = particle.get<Particle_Behaviour>()) p->isFlipped = facesLeft;
            }
        if (Animator* a = animator.get()) a->setBool("isSneezing", true);
    }
    co_await waitFrame();
}

void NPC_Behaviour::FinishSneeze() {
    if (Enemy_Behaviour* walk = enemyScript.get()) walk->setEnabled(true);
    if (Animator* a = animator.get()) a->setBool("isSneezing", false);
}

bool NPC_Behaviour::Vaccinate() {
    return cure(vaccinateSound, "isHealed");
}

void NPC_Behaviour::Mask() {
    cure(maskSound, "isMasked");
}

bool NPC_Behaviour::cure(const Ref<AudioSource>& sound, const char* flag) {
    if (isVaccinated) return false;
    isVaccinated = true;
    if (AudioSource* s = sound.get()) s->play();
    if (Animator* a = animator.get()) a->setBool(flag, true);
    if (Player_Base_Class* player = playerScript.get()) player->peopleVaccinated += 1;
    // Harmless from now on: contact damage, the pick axe, fire and the cures all look for
    // "Infected", and the stomp skips "NPC".
    object().setTag("NPC");
    // Nor in the way: the player walks through cured people, who still stand on the ground.
    if (!object().setLayer(std::string_view(kCuredLayer)))
        log::error("NPC_Behaviour on \"" + object().name() + "\": the project has no layer \"" +
                   std::string(kCuredLayer) + "\"; the cured person still blocks the player");
    stopAllRoutines();
    return true;
}

}  // namespace booster
