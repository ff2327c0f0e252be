/*
 * Turns a string into lines of glyphs placed in a rectangle, for labels on a canvas and labels in
 * the world. Text::draw finds its font, works out its size in view pixels and passes both to
 * drawAlignedText, which places the block vertically and then each line horizontally. World labels
 * share the same alignment and font lookup, but their drawing is started by the interface system.
 * The default font is looked up lazily and kept by each label, so const methods here can change
 * mutable members.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/WorldText.h"

namespace booster {

void Text::setText(std::string t) {
    // Setting the same text again counts as no activity, so a component may call this on each
    // frame.
    if (t == text_) return;
    // A label that changes (a count, the countdown) is its component acting.
    engine().noteActivity(engine().running(), "text");
    text_ = std::move(t);
}

std::vector<std::string> enumNames(HorizontalAlign) {
    return {"left", "center", "right"};
}
std::vector<std::string> enumNames(VerticalAlign) {
    return {"top", "middle", "bottom"};
}

// With a rect at x 10, width 100, and a block 40 wide, the left edge is 10, 40 or 70 for left,
// centre and right. A block larger than the rect gives a negative gap and sticks out on both sides
// when centred.
Vec2 alignBlock(const Rect& rect, Vec2 size, HorizontalAlign h, VerticalAlign v) {
    Vec2 at{rect.x, rect.y};
    if (h == HorizontalAlign::Center) at.x = rect.x + (rect.w - size.x) / 2;
    if (h == HorizontalAlign::Right) at.x = rect.x + rect.w - size.x;
    if (v == VerticalAlign::Middle) at.y = rect.y + (rect.h - size.y) / 2;
    if (v == VerticalAlign::Bottom) at.y = rect.y + rect.h - size.y;
    return at;
}

float alignLine(const Rect& rect, float lineWidth, HorizontalAlign h) {
    switch (h) {
        case HorizontalAlign::Center:
            return rect.x + (rect.w - lineWidth) / 2;
        case HorizontalAlign::Right:
            return rect.x + rect.w - lineWidth;
        default:
            return rect.x;
    }
}

void drawAlignedText(const UiDrawContext& ctx, const Font& font, std::string_view text, const Rect& rect,
                     float size, HorizontalAlign h, VerticalAlign v, Color color) {
    // Nothing visible would come of these cases, so measuring is skipped too.
    if (text.empty() || size <= 0 || color.a <= 0) return;
    const Vec2 block = font.measure(text, size);
    const Vec2 top = alignBlock(rect, block, h, v);
    float y = top.y;
    std::size_t start = 0;
    // The test is <= so that start may equal the size: "a\n" makes a second pass with an empty
    // line, then start becomes 3 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty()) {
            const float x = alignLine(rect, font.measure(line, size).x, h);
            // Only the copy handed to the renderer is snapped; y keeps its fraction, so rounding
            // does not add up over the lines.
            ctx.renderer.drawText(font, line, ctx.snapped(Vec2{x, y}), size, color);
        }
        y += size;
        start = end + 1;
    }
}

namespace {
// Loads the game's font once per label; a missing font is said once, then the label stays blank.
const Font* lookUpFont(const FontRef& chosen, FontRef& fallback, bool& lookedUp, Engine& engine) {
    // The chosen font is tested on each call, so one set later takes over from the fallback.
    if (chosen) return chosen.get();
    if (!lookedUp) {
        // Set before the load, so that a load that throws is not tried again at the next draw.
        lookedUp = true;
        try {
            fallback = engine.assets().get<Font>(kDefaultFontName);
        } catch (const std::exception& e) {
            log::error(std::string("text labels have no font: ") + e.what());
        }
    }
    return fallback.get();
}
}  // namespace

// --- Text

void Text::describe(TypeBuilder<Text>& t) {
    describeGraphic(t);
    t.field("text", &Text::text_)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("horizontalAlignment", &Text::horizontalAlignment)
        .field("verticalAlignment", &Text::verticalAlignment)
        .operation("SetText", &Text::setText);
}

const Font* Text::resolvedFont() const {
    return lookUpFont(font, defaultFont_, fontLookedUp_, engine());
}

float Text::resolvedSize() const {
    // An explicit size works without any font; otherwise the font decides, and 0 means there is
    // none.
    if (fontSize > 0) return fontSize;
    const Font* f = resolvedFont();
    return f ? float(f->lineHeight()) : 0;
}

void Text::draw(const UiDrawContext& ctx, const Rect& rect) const {
    const Font* f = resolvedFont();
    if (!f) return;
    drawAlignedText(ctx, *f, text_, rect, resolvedSize() * ctx.scale, horizontalAlignment, verticalAlignment,
                    multiply(color_, ctx.tint));
}

// --- WorldText

void WorldText::describe(TypeBuilder<WorldText>& t) {
    t.field("text", &WorldText::text_)
        .field("color", &WorldText::color_)
        .field("font", &WorldText::font)
        .field("size", &WorldText::size)
        .field("horizontalAlignment", &WorldText::horizontalAlignment)
        .field("verticalAlignment", &WorldText::verticalAlignment)
        .field("sortingOrder", &WorldText::sortingOrder)
        .operation("SetText", &WorldText::setText);
}

const Font* WorldText::resolvedFont() const {
    return lookUpFont(font, defaultFont_, fontLookedUp_, engine());
}

}  // namespace booster
