/*
 * Start settles the label and its source text and runs one update at once; later frames touch the
 * label only when the cache reports new words.
 */
#include "level/Control_Prompt_Text.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace booster {

void Control_Prompt_Text::describe(TypeBuilder<Control_Prompt_Text>& t) {
    t.field("text", &Control_Prompt_Text::text).field("label", &Control_Prompt_Text::label);
}

void Control_Prompt_Text::onStart() {
    if (!label.get()) label = Ref<Text>(get<Text>());
    // Has to happen before the first update, which overwrites the label and with it the
    // placeholders.
    if (text.empty())
        if (const Text* l = label.get()) text = l->text();
    onFrame();
}

void Control_Prompt_Text::onFrame() {
    Text* l = label.get();
    if (l && cache_.update(engine(), text)) l->setText(cache_.resolved());
}

}  // namespace booster
