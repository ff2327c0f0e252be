#pragma once
// An orthographic camera at its object's position. It draws the world's sprites on its culling
// layers into the frame, or into `targetTexture` when one is set (an interface raw image can then
// show it). Cameras draw in depth order, lowest first; a camera that does not clear its
// background draws over the ones before it.
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"
#include "platform/render/Texture.h"

namespace booster {

class Camera : public Component {
  public:
    float orthographicSize = 5;  // half the height of the view, in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    LayerMask cullingMask = LayerMask::all();
    bool clearBackground = true;
    TextureRef targetTexture;  // set in code (render textures are made at run time)

    static void describe(TypeBuilder<Camera>& t);

    void setOrthographicSize(float halfHeight) { orthographicSize = halfHeight > 1e-4f ? halfHeight : 1e-4f; }
    void setTargetTexture(TextureRef t) { targetTexture = std::move(t); }

    // Added to the position for drawing only (the follow camera's shake).
    Vec2 viewOffset{};
    // Where the view is centred in the world.
    Vec2 viewCentre() const;
};

}  // namespace booster
