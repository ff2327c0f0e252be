#pragma once
// Tells the player when progress could not be saved: a bar across the top of the screen for a few
// seconds after each failure the store reports (the store reports a run of failures once).
#include "platform/core/Math.h"

namespace booster {
class Engine;
class Renderer;
}  // namespace booster

namespace booster::app {

inline constexpr Color kSaveNoticeColor{0.55f, 0.06f, 0.06f, 1.f};

void addSaveNotice(Engine& engine, Renderer& renderer);

}  // namespace booster::app
