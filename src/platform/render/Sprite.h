#pragma once
// Sprite sheets and the sprites cut from them. A sheet is assets/sprites/<sheet>.png plus
// assets/sprites/<sheet>.json:
//
//     {"pixelsPerUnit": 16,
//      "frames": [{"name": "idle_0", "x": 0, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0]}]}
//
// x, y, w, h are pixels of the image (y from the top); the pivot is a fraction of the frame
// measured from its bottom-left corner ([0.5, 0.5] when left out) and is the point placed at
// the object's position. A sprite is named "sheet/frame", e.g. "player/walk_2".
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace booster {

class Assets;

struct Sprite {
    std::string name;  // "sheet/frame"
    TextureRef texture;
    Rect rect;  // pixels of the texture
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 16;

    // Size in world units at scale 1.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }

    // "sheet/frame"; a missing sheet, a broken sheet file or an unknown frame is a LoadError
    // naming the file.
    static std::shared_ptr<Sprite> loadResource(Assets& assets, const std::string& name);
};
using SpriteRef = std::shared_ptr<Sprite>;

class SpriteSheet {
  public:
    // assets/sprites/<name>.json and the PNG beside it.
    static std::shared_ptr<SpriteSheet> loadResource(Assets& assets, const std::string& name);

    const std::string& name() const { return name_; }
    const TextureRef& texture() const { return texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // None for an unknown frame.
    SpriteRef frame(const std::string& frameName) const;
    const std::vector<SpriteRef>& frames() const { return frames_; }
    // Where the sheet came from, for messages.
    const std::string& file() const { return file_; }

  private:
    std::string name_, file_;
    TextureRef texture_;
    float pixelsPerUnit_ = 16;
    std::vector<SpriteRef> frames_;
    std::unordered_map<std::string, SpriteRef> byName_;
};

}  // namespace booster
