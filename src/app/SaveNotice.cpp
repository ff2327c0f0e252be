/*
 * Registers one overlay that compares the store's failure count with the last count it saw and
 * opens a six-second period whenever the count has grown. During that period each draw paints a
 * bar across the view's top, with the last failure's message if the font is found. The count and
 * the deadline persist between draws in a state object shared with the callback.
 */
#include "app/SaveNotice.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"

namespace booster::app {

namespace {
constexpr auto kShownFor = std::chrono::seconds(6);
constexpr int kOverEverything = 1 << 30;
}  // namespace

void addSaveNotice(Engine& engine, Renderer& renderer) {
    struct State {
        std::uint64_t seen = 0;
        std::chrono::steady_clock::time_point until{};
    };
    auto state = std::make_shared<State>();
    // The engine is captured by reference and must outlive the overlay; the shared pointer keeps
    // the state alive after this function returns.
    renderer.addOverlay(kOverEverything, [&engine, state](Renderer& r) {
        const Store* store = engine.system<Store>();
        if (!store) return;
        // Real time: the notice must go away also while the game is paused.
        const auto now = std::chrono::steady_clock::now();
        // A further failure while the bar is up restarts the six seconds.
        if (store->failures() > state->seen) {
            state->seen = store->failures();
            state->until = now + kShownFor;
        }
        if (now >= state->until) return;
        auto font = engine.assets().tryGet<Font>("pixel");
        const PixelSize view = r.viewSize();
        const float line = font ? static_cast<float>(font->lineHeight()) : 8.f;
        // Integer division gives whole-number enlargement: a view 1080 high gives 4, and one below
        // 240 is held at 1.
        const float size = line * static_cast<float>(std::max(1, view.height / 240));
        r.fillRect({0, 0, static_cast<float>(view.width), size * 2}, kSaveNoticeColor);
        if (font)
            r.drawText(*font, "Progress could not be saved: " + store->lastFailure(), {size / 2, size / 2},
                       size, Color{1, 1, 1, 1});
    });
}

}  // namespace booster::app
