#include "app/FpsOverlay.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/render/Font.h"

namespace booster::app {

FpsOverlay::FpsOverlay(Engine& engine, Renderer& renderer)
    : renderer_(renderer), font_(Font::loadResource(engine.assets(), "pixel")) {
    overlay_ = renderer_.addOverlay(1 << 30, [this](Renderer& r) { draw(r); });
}

FpsOverlay::~FpsOverlay() {
    renderer_.removeOverlay(overlay_);
}

void FpsOverlay::noteFrame(double seconds) {
    average_ = average_ == 0 ? seconds : average_ + (seconds - average_) * 0.05;
}

void FpsOverlay::draw(Renderer& r) {
    if (!font_ || average_ <= 0) return;
    char text[48];
    std::snprintf(text, sizeof text, "%.1f ms  %.0f fps", average_ * 1000, 1 / average_);
    // One font pixel to one frame pixel: the smallest size the pixel font stays whole at.
    const float size = float(font_->lineHeight()) * float(r.pixelRatio());
    const Vec2 extent = font_->measure(text, size);
    const float pad = size / 4;
    const PixelSize view = r.viewSize();
    // Bottom centre: the corners hold the health bar, the pause button and the touch controls.
    const Rect box{(float(view.width) - extent.x) / 2 - pad, float(view.height) - extent.y - 3 * pad,
                   extent.x + 2 * pad, extent.y + 2 * pad};
    r.fillRect(box, Color{0, 0, 0, 0.6f});
    r.drawText(*font_, text, {box.x + pad, box.y + pad}, size, Color::white());
}

}  // namespace booster::app
