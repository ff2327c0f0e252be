/*
 * Takes a platform through cracking, breaking and, if allowed, its return. StartBreak sets an
 * animator flag, and BreakPlatform later starts the routine FinishBreakPlatfom, which does the
 * rest over time. isBreaking covers the stretch up to the break itself; after that the disabled
 * collider keeps new contacts from starting another.
 */
#include "world/Breaking_Platform.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace booster {

void Breaking_Platform::describe(TypeBuilder<Breaking_Platform>& t) {
    t.field("allowRespawn", &Breaking_Platform::allowRespawn)
        .field("brokenPlatformPrefab", &Breaking_Platform::brokenPlatformPrefab)
        .field("crackSound", &Breaking_Platform::crackSound)
        .field("breakSound", &Breaking_Platform::breakSound)
        .field("timeUntilRespawn", &Breaking_Platform::timeUntilRespawn)
        .field("isBreakingFast", &Breaking_Platform::isBreakingFast)
        .operation("StartBreak", &Breaking_Platform::StartBreak)
        .operation("PlayCrackSound", &Breaking_Platform::PlayCrackSound)
        .operation("BreakPlatform", &Breaking_Platform::BreakPlatform);
}

void Breaking_Platform::onStart() {
    findParts();
}

// The player can land on a platform in the very frame it was made, before its start has run.
void Breaking_Platform::findParts() {
    // Looks up just the references that are still empty, so repeated calls keep what was found or
    // assigned. A part that is missing stays null, and the code that uses it checks for that.
    if (!animator) animator = get<Animator>();
    if (!boxCollider) boxCollider = get<BoxCollider>();
    if (!spriteRenderer) spriteRenderer = get<SpriteRenderer>();
}

void Breaking_Platform::StartBreak() {
    if (isBreaking) return;
    findParts();
    isBreaking = true;
    if (Animator* a = animator.get()) a->setBool(isBreakingFast ? "isBreakingFast" : "isBreaking", true);
}

void Breaking_Platform::PlayCrackSound() {
    if (AudioSource* s = crackSound.get()) s->play();
}

// Does not ask for isBreaking, so it also breaks a platform for which StartBreak was not called.
void Breaking_Platform::BreakPlatform() {
    findParts();
    startRoutine(FinishBreakPlatfom());
}

Routine Breaking_Platform::FinishBreakPlatfom() {
    if (AudioSource* s = breakSound.get()) s->play();
    if (BoxCollider* c = boxCollider.get()) c->setEnabled(false);
    // Hidden and not removed, because this routine still has to bring the platform back.
    if (SpriteRenderer* r = spriteRenderer.get()) r->hide();
    // Both flags are cleared whichever one StartBreak set, so the next break can raise its flag
    // afresh even if isBreakingFast has changed in between.
    if (Animator* a = animator.get()) {
        a->setBool("isBreaking", false);
        a->setBool("isBreakingFast", false);
    }
    isBreaking = false;
    if (brokenPlatformPrefab)
        engine().instantiate(*brokenPlatformPrefab, object().position(), object().rotation());

    co_await waitSeconds(timeUntilRespawn);
    // Removal waits out the same delay as a return would; the platform is hidden and not solid
    // meanwhile.
    if (!allowRespawn) {
        engine().remove(object());
        co_return;
    }

    // Five rounds of 0.2 s hidden and 0.2 s shown make 2 s of blinking on top of the delay: with
    // timeUntilRespawn at 3, the platform is solid again 5 s after the break. The last round ends
    // on show, so it is visible by then.
    for (int n = 0; n < 5; ++n) {
        if (SpriteRenderer* r = spriteRenderer.get()) r->hide();
        co_await waitSeconds(0.2f);
        if (SpriteRenderer* r = spriteRenderer.get()) r->show();
        co_await waitSeconds(0.2f);
    }
    // Solid only now: neither the player nor the boss can start a break while it blinks.
    if (BoxCollider* c = boxCollider.get()) c->setEnabled(true);
}

}  // namespace booster
