#pragma once
// `booster --fps`: the frame time and rate at the bottom of the picture, over everything else.
#include <memory>

#include "platform/core/Subsystem.h"
#include "platform/render/Renderer.h"

namespace booster {
class Engine;
class Font;
}  // namespace booster

namespace booster::app {

class FpsOverlay : public Subsystem {
  public:
    FpsOverlay(Engine& engine, Renderer& renderer);
    ~FpsOverlay() override;
    FpsOverlay(const FpsOverlay&) = delete;
    FpsOverlay& operator=(const FpsOverlay&) = delete;

    // The real time the last frame took.
    void noteFrame(double seconds);
    // Smoothed over about half a second, so the digits can be read.
    double frameTime() const { return average_; }

  private:
    void draw(Renderer& r);

    Renderer& renderer_;
    std::shared_ptr<Font> font_;
    Renderer::OverlayId overlay_ = 0;
    double average_ = 0;
};

}  // namespace booster::app
