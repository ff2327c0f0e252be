#pragma once
// A text label in its rectangle, in the game's pixel font unless another font is set. Each line
// is aligned on its own (left, centre, right); the block of lines sits at the top, middle or
// bottom of the rectangle. Text that does not fit is not cut. A colour alpha of 0 hides the
// label without switching it off (the countdown flashes so).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

namespace booster {

// The pixel font shipped with the game (assets/fonts/<name>.png and .json).
inline constexpr const char* kDefaultFontName = "pixel";

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
std::vector<std::string> enumNames(HorizontalAlign);  // "left", "center", "right"
std::vector<std::string> enumNames(VerticalAlign);    // "top", "middle", "bottom"

// Where a text block of `size` lands in `rect` (both y down), and the left edge of one of its
// lines of width `lineWidth`. Shared by Text and WorldText.
Vec2 alignBlock(const Rect& rect, Vec2 size, HorizontalAlign h, VerticalAlign v);
float alignLine(const Rect& rect, float lineWidth, HorizontalAlign h);
// Draws `text` aligned in `rect` (view pixels) at `size` view pixels per line.
void drawAlignedText(const UiDrawContext& ctx, const Font& font, std::string_view text, const Rect& rect,
                     float size, HorizontalAlign h, VerticalAlign v, Color color);

class Text : public Graphic {
  public:
    FontRef font;        // none: the game's pixel font
    float fontSize = 0;  // line height in canvas units; 0: the font's own line height
    HorizontalAlign horizontalAlignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;

    Text() { raycastTarget = false; }  // a label on a button leaves the press to the button
    static void describe(TypeBuilder<Text>& t);

    void setText(std::string t);
    const std::string& text() const { return text_; }
    // The font in use: `font`, else the default font (loaded on first use; none when missing,
    // with a log line once).
    const Font* resolvedFont() const;
    float resolvedSize() const;

    void draw(const UiDrawContext& ctx, const Rect& rect) const override;

  private:
    std::string text_;  // field "text"
    mutable FontRef defaultFont_;
    mutable bool fontLookedUp_ = false;
};

}  // namespace booster
