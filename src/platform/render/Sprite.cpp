/*
 * Turns a JSON description and a PNG into a sheet of named sprites, and finds single sprites by a
 * "sheet/frame" name. A sheet is read in one pass: the scale and the image come first, because
 * each frame copies the scale, shares the texture and is checked against the image's size. Any bad
 * value throws a LoadError, so a caller gets a complete sheet or none. A single sprite is looked
 * up in its sheet, which is requested through Assets, and is the same object the sheet holds.
 */
#include "platform/render/Sprite.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"

namespace booster {

std::shared_ptr<SpriteSheet> SpriteSheet::loadResource(Assets& assets, const std::string& name) {
    auto file = assets.path("sprites", name, ".json");
    const std::string shown = assets.display(file);
    // With an error code, exists() returns false instead of throwing when the path cannot be
    // queried, so that case is reported as not found too.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        throw LoadError(shown + ": sprite sheet \"" + name + "\" not found");
    nlohmann::json j = assets.readJson(file);  // names file, line and column on a syntax error
    // Never returns: the code after each call relies on the check having passed. `where` is the
    // path of the bad value inside the JSON, such as /frames/2/pivot.
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw LoadError(shown + ": " + where + ": " + what);
    };
    if (!j.is_object()) fail("/", "expected an object with \"frames\"");

    auto sheet = std::make_shared<SpriteSheet>();
    sheet->name_ = name;
    sheet->file_ = shown;
    if (j.contains("pixelsPerUnit")) {
        // A number like 1e39 is valid JSON but too large for a float, hence the finite test beside
        // the sign test.
        if (!j["pixelsPerUnit"].is_number() || !(j["pixelsPerUnit"].get<float>() > 0) ||
            !std::isfinite(j["pixelsPerUnit"].get<float>()))
            fail("/pixelsPerUnit", "expected a number above 0");
        sheet->pixelsPerUnit_ = j["pixelsPerUnit"].get<float>();
    }
    std::string image = name + ".png";
    if (j.contains("image")) {
        if (!j["image"].is_string()) fail("/image", "expected a file name");
        image = j["image"].get<std::string>();
    }
    auto imageFile = file.parent_path() / image;
    // Rethrown through fail() so that the message also names the sheet and its /image entry.
    try {
        assets.confined(imageFile);
    } catch (const LoadError& e) {
        fail("/image", e.what());
    }
    sheet->texture_ = Texture::loadPng(imageFile, assets.display(imageFile));
    const int tw = sheet->texture_->width(), th = sheet->texture_->height();

    if (!j.contains("frames") || !j["frames"].is_array()) fail("/frames", "expected an array of frames");
    const auto& frames = j["frames"];
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        const std::string at = "/frames/" + std::to_string(i);
        if (!f.is_object()) fail(at, "expected an object");
        if (!f.contains("name") || !f["name"].is_string() || f["name"].get<std::string>().empty())
            fail(at + "/name", "expected a frame name");
        // Order x, y, w, h. In an image 64 wide, x 48 with w 16 just fits (64 is not above 64); w
        // 17 is refused.
        int v[4];
        const char* keys[4] = {"x", "y", "w", "h"};
        for (int k = 0; k < 4; ++k) {
            auto n = pixelCount(f, keys[k]);
            if (!n) fail(at + "/" + keys[k], "expected a whole number of pixels");
            v[k] = *n;
        }
        // In 64 bits: x and w each fit an image, their sum need not fit an int.
        if (v[2] < 1 || v[3] < 1 || std::int64_t(v[0]) + v[2] > tw || std::int64_t(v[1]) + v[3] > th)
            fail(at, "frame lies outside the " + std::to_string(tw) + "x" + std::to_string(th) + " image");
        auto s = std::make_shared<Sprite>();
        const std::string frameName = f["name"].get<std::string>();
        s->name = name + "/" + frameName;
        s->texture = sheet->texture_;
        s->rect = {float(v[0]), float(v[1]), float(v[2]), float(v[3])};
        s->pixelsPerUnit = sheet->pixelsPerUnit_;
        if (f.contains("pivot")) {
            const auto& p = f["pivot"];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                !std::isfinite(p[0].get<float>()) || !std::isfinite(p[1].get<float>()))
                fail(at + "/pivot", "expected [x, y]");
            s->pivot = {p[0].get<float>(), p[1].get<float>()};
        }
        // Must come before emplace, which would silently keep the first sprite while frames_ took
        // both.
        if (sheet->byName_.count(frameName)) fail(at + "/name", "frame \"" + frameName + "\" appears twice");
        sheet->byName_.emplace(frameName, s);
        sheet->frames_.push_back(std::move(s));
    }
    return sheet;
}

SpriteRef SpriteSheet::frame(const std::string& frameName) const {
    auto it = byName_.find(frameName);
    return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> Sprite::loadResource(Assets& assets, const std::string& name) {
    // Splits at the last slash, so a sheet name may contain slashes: "ui/icons/heart" is frame
    // "heart" of sheet "ui/icons". An empty half is refused.
    auto slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
        throw LoadError(assets.display(assets.path("sprites", name, ".json")) + ": sprite name \"" + name +
                        "\" is not \"sheet/frame\"");
    auto sheet = assets.get<SpriteSheet>(name.substr(0, slash));
    auto s = sheet->frame(name.substr(slash + 1));
    if (!s) throw LoadError(sheet->file() + ": no frame \"" + name.substr(slash + 1) + "\"");
    return s;
}

}  // namespace booster
