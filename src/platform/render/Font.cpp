/*
 * Loads a bitmap font from its JSON description and image, then measures and draws text with it.
 * loadResource() checks the JSON as it reads and throws a LoadError naming the file and the place
 * in it, so a font it returns has a line height of at least 1. measure() and draw() walk the text
 * alike, both taking advances from glyph() and scaling by size over line height, so layout and
 * drawing agree.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/render/Renderer.h"

namespace booster {

std::shared_ptr<Font> Font::loadResource(Assets& assets, const std::string& name) {
    auto file = assets.path("fonts", name, ".json");
    const std::string shown = assets.display(file);
    std::error_code ec;
    // With the error code overload a file system error counts as not found instead of throwing
    // another exception type.
    if (!std::filesystem::exists(file, ec)) throw LoadError(shown + ": font \"" + name + "\" not found");
    nlohmann::json j = assets.readJson(file);
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw LoadError(shown + ": " + where + ": " + what);
    };
    if (!j.is_object()) fail("/", "expected an object with \"glyphs\"");
    auto font = std::make_shared<Font>();
    font->name_ = name;
    auto lineHeight = pixelCount(j, "lineHeight");
    // measure() and draw() divide by the line height, so zero must not get through.
    if (!lineHeight || *lineHeight < 1) fail("/lineHeight", "expected a whole number of pixels above 0");
    font->lineHeight_ = *lineHeight;
    auto imageFile = assets.path("fonts", name, ".png");
    if (j.contains("image") && j["image"].is_string()) {
        // The name is relative to the folder of the JSON file; confined() may refuse the resulting
        // path, which is reported under /image.
        imageFile = file.parent_path() / j["image"].get<std::string>();
        try {
            assets.confined(imageFile);
        } catch (const LoadError& e) {
            fail("/image", e.what());
        }
    }
    font->texture_ = Texture::loadPng(imageFile, assets.display(imageFile));
    if (!j.contains("glyphs") || !j["glyphs"].is_object()) fail("/glyphs", "expected an object of glyphs");
    for (auto& [key, g] : j["glyphs"].items()) {
        const std::string at = "/glyphs/" + key;
        // The size is in bytes, so a character that takes several bytes in UTF-8 is refused; the
        // table is keyed by a single char.
        if (key.size() != 1) fail(at, "a glyph is named by one character");
        if (!g.is_object()) fail(at, "expected an object");
        int v[5];
        const char* keys[5] = {"x", "y", "w", "h", "advance"};
        for (int k = 0; k < 5; ++k) {
            auto n = pixelCount(g, keys[k]);
            if (!n) fail(at + "/" + keys[k], "expected a whole number of pixels");
            v[k] = *n;
        }
        // Summed in 64 bits, as two large ints from the file could overflow. In a 64 pixel wide
        // image, x 60 with w 4 just fits and w 5 fails.
        if (std::int64_t(v[0]) + v[2] > font->texture_->width() ||
            std::int64_t(v[1]) + v[3] > font->texture_->height())
            fail(at, "glyph lies outside the image");
        font->glyphs_[key[0]] = Glyph{{float(v[0]), float(v[1]), float(v[2]), float(v[3])}, float(v[4])};
    }
    return font;
}

// Falls back to '?', then to null when the font lacks that too; callers skip a null glyph without
// moving on.
const Font::Glyph* Font::glyph(char c) const {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
    if (auto it = glyphs_.find('?'); it != glyphs_.end()) return &it->second;
    return nullptr;
}

// With line height 8, size 16 and advances of 6, "ab" measures 24 by 16; "ab\n" is 32 high, as a
// final newline opens another line.
Vec2 Font::measure(std::string_view text, float size) const {
    const float scale = size / float(lineHeight_);
    float widest = 0, line = 0;
    int lines = text.empty() ? 0 : 1;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        if (const Glyph* g = glyph(c)) line += g->advance;
    }
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, line);
    return {widest * scale, float(lines * lineHeight_) * scale};
}

void Font::draw(Renderer& renderer, std::string_view text, Vec2 topLeft, float size, Color color) const {
    const float scale = size / float(lineHeight_);
    Vec2 pen = topLeft;
    QuadStyle style;
    style.color = color;
    for (char c : text) {
        if (c == '\n') {
            pen = {topLeft.x, pen.y + float(lineHeight_) * scale};
            continue;
        }
        const Glyph* g = glyph(c);
        if (!g) continue;
        // A glyph without area, such as a space, draws nothing but still moves the pen.
        if (g->rect.w > 0 && g->rect.h > 0)
            renderer.drawTexture(*texture_, g->rect, {pen.x, pen.y, g->rect.w * scale, g->rect.h * scale},
                                 style);
        pen.x += g->advance * scale;
    }
}

}  // namespace booster
