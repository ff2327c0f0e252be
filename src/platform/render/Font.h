#pragma once
// A bitmap pixel font: assets/fonts/<name>.png (white glyphs on transparent) and
// assets/fonts/<name>.json:
//
//     {"lineHeight": 8, "glyphs": {"A": {"x": 0, "y": 0, "w": 5, "h": 8, "advance": 6}, ...}}
//
// Sizes are line heights in screen pixels; a size that is a whole multiple of lineHeight keeps
// every glyph pixel square and crisp. Characters without a glyph draw as '?'.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace booster {

class Assets;
class Renderer;

class Font {
  public:
    struct Glyph {
        Rect rect;  // in the font image
        float advance = 0;
    };

    static std::shared_ptr<Font> loadResource(Assets& assets, const std::string& name);

    const std::string& name() const { return name_; }
    int lineHeight() const { return lineHeight_; }
    const TextureRef& texture() const { return texture_; }
    const Glyph* glyph(char c) const;

    // Width of the widest line and height of all lines, in pixels at `size`.
    Vec2 measure(std::string_view text, float size) const;
    // Draws with the top-left of the first line at `topLeft` (screen pixels of the current pass);
    // '\n' starts a new line.
    void draw(Renderer& renderer, std::string_view text, Vec2 topLeft, float size, Color color) const;

  private:
    std::string name_;
    TextureRef texture_;
    int lineHeight_ = 8;
    std::unordered_map<char, Glyph> glyphs_;
};
using FontRef = std::shared_ptr<Font>;

}  // namespace booster
