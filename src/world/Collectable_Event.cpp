/*
 * On the player's touch, takes a wall out of the scene and puts a new string into a text. Both
 * targets are resolved at that moment, and one that gives null is skipped without holding up the
 * other.
 */
#include "world/Collectable_Event.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace booster {

void Collectable_Event::describe(TypeBuilder<Collectable_Event>& t) {
    t.field("invisibleWallToDelete", &Collectable_Event::invisibleWallToDelete)
        .field("textToChange", &Collectable_Event::textToChange)
        .field("newTextString", &Collectable_Event::newTextString);
}

void Collectable_Event::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (SceneObject* wall = invisibleWallToDelete.get()) engine().remove(*wall);
    if (Text* text = textToChange.get()) text->setText(newTextString);
}

}  // namespace booster
