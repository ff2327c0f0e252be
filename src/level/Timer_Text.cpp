#include "level/Timer_Text.h"

#include <string>

#include "level/Level_Timer.h"
#include "platform/ui/Text.h"

namespace booster {

void Timer_Text::describe(TypeBuilder<Timer_Text>& t) {
    t.field("timerText", &Timer_Text::timerText);
}

void Timer_Text::onFrame() {
    const Level_Timer* timer = Level_Timer::instance();
    if (!timer) return;
    // Truncated toward zero: 399.7 shows 399, and 0 shows while less than a second is left.
    if (Text* text = timerText.get()) text->setText(std::to_string(static_cast<int>(timer->currentTimeLeft)));
    if (!isTextFlashing && timer->currentTimeLeft < 10.0f) {
        isTextFlashing = true;
        startRoutine(FlashTimer());
    }
}

// Once the time is back at ten or more (a restart), the label keeps its last colour and this
// label never flashes again.
Routine Timer_Text::FlashTimer() {
    for (;;) {
        const Level_Timer* timer = Level_Timer::instance();
        if (!timer || !(timer->currentTimeLeft < 10.0f)) co_return;
        if (Text* text = timerText.get()) text->setColor(Color::white());
        co_await waitSeconds(0.5f);
        if (Text* text = timerText.get()) text->setColor(Color::clear());
        co_await waitSeconds(0.5f);
    }
}

}  // namespace booster
