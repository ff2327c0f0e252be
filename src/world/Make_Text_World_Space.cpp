/*
 * onCreate finds the label, ahead of onStart, because SetText may be called right after the object
 * is made. From its start on, the object is raised in onFrame while a separate routine counts down
 * to its removal.
 */
#include "world/Make_Text_World_Space.h"

#include "platform/core/Engine.h"
#include "platform/ui/WorldText.h"

namespace booster {

void Make_Text_World_Space::describe(TypeBuilder<Make_Text_World_Space>& t) {
    t.field("riseSpeed", &Make_Text_World_Space::riseSpeed)
        .field("lifetimeInSeconds", &Make_Text_World_Space::lifetimeInSeconds)
        .field("textLabel", &Make_Text_World_Space::textLabel)
        .operation("SetText", &Make_Text_World_Space::SetText);
}

void Make_Text_World_Space::onCreate() {
    if (!textLabel) textLabel = Ref<WorldText>(get<WorldText>());
}

void Make_Text_World_Space::SetText(const std::string& text) {
    WorldText* label = textLabel.get();
    if (label) label->setText(text);
    // Other labels under the text (a dark copy a pixel down, its shadow) say the same.
    for (WorldText* other : object().getAllInChildren<WorldText>())
        if (other != label) other->setText(text);
}

void Make_Text_World_Space::onStart() {
    object().translate({0, 0.1f, 0});
    startRoutine(AnimateText());
}

void Make_Text_World_Space::onFrame() {
    // At the default 0.01 and 60 frames a second the word climbs 0.6 in its one second, on top of
    // the 0.1 from onStart.
    object().translate({0, riseSpeed, 0});
}

Routine Make_Text_World_Space::AnimateText() {
    co_await waitSeconds(lifetimeInSeconds);
    engine().remove(object());
}

}  // namespace booster
