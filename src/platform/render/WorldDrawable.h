#pragma once
// Anything a camera draws in the world: sprites, tile-map layers, particle emitters. Each camera
// gathers the enabled drawables on its culling layers that show in its view and draws them by
// drawOrder(), then in the order they were made, so different kinds interleave freely (a tile
// layer between the player and the background, sparks over the tiles).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace booster {

class Camera;
class Renderer;

// One camera's view while it draws the world: where world points land in its target.
struct WorldView {
    const Camera* camera = nullptr;
    Vec2 centre{};            // the world point at the target's centre
    float pixelsPerUnit = 1;  // target pixels per world unit
    PixelSize size{};         // the target, in pixels

    // The world the target shows; x, y at its bottom-left, in world units.
    Rect world() const;
    // A world rectangle (x, y at its bottom-left) in target pixels (x, y at its top-left).
    Rect toTarget(const Rect& worldRect) const;
    Vec2 toTarget(Vec2 world) const;
    bool overlaps(const Rect& worldRect) const;
};

class WorldDrawable : public Component {
  public:
    WorldDrawable();

    // Lower orders draw first (further back).
    virtual int drawOrder() const = 0;
    // False when nothing of it can show in `view`: a cheap test, made before sorting.
    virtual bool inView(const WorldView& view) const = 0;
    // Draws with Renderer::drawWorld; called only while the camera's pass is on.
    virtual void draw(Renderer& renderer, const WorldView& view) = 0;

    // Creation order across every kind of drawable: the tie-break between equal orders.
    std::uint64_t serial() const { return serial_; }

  private:
    std::uint64_t serial_;
};

}  // namespace booster
