/*
 * Times the text on a label by watching it for changes. Each frame onFrame() compares the label
 * with shown_: a difference restarts the clock, otherwise age_ grows until the text is held, faded
 * and emptied. onStart() records the original alphas that fading scales from.
 */
#include "level/Timed_Message.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace booster {

void Timed_Message::describe(TypeBuilder<Timed_Message>& t) {
    t.field("text", &Timed_Message::text)
        .field("plate", &Timed_Message::plate)
        .field("showSeconds", &Timed_Message::showSeconds)
        .field("fadeSeconds", &Timed_Message::fadeSeconds);
}

Text* Timed_Message::label() {
    if (Text* t = text.get()) return t;
    return object().get<Text>();
}

void Timed_Message::setAlpha(Text& t, float a, bool showing) {
    t.setAlpha(a);
    // Keeps the plate in proportion to the label: with a plate alpha of 0.6, a base of 1 and a at
    // 0.5, it gets 0.3. The baseAlpha_ test prevents a division by zero.
    if (Graphic* g = plate.get())
        g->setAlpha(showing && baseAlpha_ > 0 ? plateAlpha_ * a / baseAlpha_ : 0.0f);
}

void Timed_Message::onStart() {
    if (Graphic* g = plate.get()) plateAlpha_ = g->color().a;
    if (Text* t = label()) {
        baseAlpha_ = t->color().a;
        shown_ = t->text();
        setAlpha(*t, baseAlpha_, !shown_.empty());
    }
}

void Timed_Message::onFrame() {
    Text* t = label();
    if (!t) return;
    // Compared by content, so writing the same text again does not restart its time.
    if (t->text() != shown_) {
        // A new message (or one cleared by its writer): time it from now, at full strength.
        shown_ = t->text();
        age_ = 0;
        setAlpha(*t, baseAlpha_, !shown_.empty());
        return;
    }
    if (shown_.empty()) return;
    age_ += engine().time().deltaTime;
    const float fade = std::max(fadeSeconds, 0.0f);
    if (age_ < showSeconds + fade) {
        // With 3 seconds shown and 0.5 of fade, age 3.25 leaves (3.5 - 3.25) / 0.5 = 0.5 of the
        // alpha.
        const float left = fade > 0 ? std::clamp((showSeconds + fade - age_) / fade, 0.0f, 1.0f) : 1.0f;
        setAlpha(*t, baseAlpha_ * left, true);
        return;
    }
    t->setText("");
    setAlpha(*t, baseAlpha_, false);
    shown_.clear();
}

}  // namespace booster
