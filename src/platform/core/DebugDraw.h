#pragma once
// Debug lines that components with `drawDebugGizmos` ask for; the renderer draws them over the
// frame they were made in. They have no effect on play.
#include <vector>

#include "platform/core/Math.h"

namespace booster {

struct DebugLine {
    Vec2 from, to;
    Color color;
};

class DebugDraw {
  public:
    void line(Vec2 from, Vec2 to, Color color = {0, 1, 0, 1}) { lines_.push_back({from, to, color}); }
    void ray(Vec2 from, Vec2 direction, Color color = {0, 1, 0, 1}) { line(from, from + direction, color); }
    const std::vector<DebugLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

  private:
    std::vector<DebugLine> lines_;
};

}  // namespace booster
