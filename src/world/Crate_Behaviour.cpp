#include "world/Crate_Behaviour.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace booster {

void Crate_Behaviour::describe(TypeBuilder<Crate_Behaviour>& t) {
    t.field("crateContentsPrefab", &Crate_Behaviour::crateContentsPrefab)
        .field("brokenCratePrefab", &Crate_Behaviour::brokenCratePrefab)
        .field("crateBreakSound", &Crate_Behaviour::crateBreakSound)
        .operation("BreakCrate", &Crate_Behaviour::BreakCrate);
}

void Crate_Behaviour::onStart() {
    findParts();
}

// A crate dropped by a parachute can be landed on in the frame it appears, before its start.
void Crate_Behaviour::findParts() {
    if (!boxCollider) boxCollider = get<BoxCollider>();
    if (!spriteRenderer) spriteRenderer = get<SpriteRenderer>();
}

void Crate_Behaviour::BreakCrate() {
    findParts();
    startRoutine(DestroyCrate());
}

Routine Crate_Behaviour::DestroyCrate() {
    AudioSource* sound = crateBreakSound.get();
    if (sound) sound->play();
    if (BoxCollider* c = boxCollider.get()) c->setEnabled(false);
    if (SpriteRenderer* r = spriteRenderer.get()) r->hide();

    const Vec3 at = object().position();
    const float rotation = object().rotation();
    if (brokenCratePrefab) engine().instantiate(*brokenCratePrefab, at, rotation);
    if (crateContentsPrefab) engine().instantiate(*crateContentsPrefab, at, rotation);

    // The sound usually sits on a child of the crate and would be cut off with it.
    while (crateBreakSound && crateBreakSound->isPlaying()) co_await waitFrame();
    engine().remove(object());
}

}  // namespace booster
