// The player's two suits, as sheets of their own with the player's frames: the hazmat suit
// (yellow, hooded, a respirator, pale gloves and a tinted visor) and the drysuit (black
// neoprene with a teal band, hood and yellow fins). Each is the player sheet recoloured, so
// every pose and frame name of the player has its suited twin.
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "ArtKit.h"

namespace {

using namespace artgen;

using Recolour = std::vector<std::pair<Rgba, Rgba>>;

const Recolour kHazmat = {
    {kHair, hex(0xF2D022)},      {kShirt, hex(0xF2D022)}, {kShirtShade, hex(0xC9A214)},
    {kPants, hex(0xC9A214)},     {kShoe, hex(0x2E5E3A)},  {kSkin, hex(0xCFE3DA)},
    {kSkinShade, hex(0xA9C2B8)}, {kMask, hex(0x4A4E5A)},  {kMaskShade, hex(0x2E313A)},
};

const Recolour kDrysuit = {
    {kHair, hex(0x141A22)},  {kShirt, hex(0x1E2A36)}, {kShirtShade, hex(0x27B5A5)},
    {kPants, hex(0x1E2A36)}, {kShoe, hex(0xF2C230)},
};

bool same(Rgba a, Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// <sprites>/<name>.png and .json: the player sheet with `recolour` applied.
void writeSuit(const std::filesystem::path& sprites, const char* name, const Recolour& recolour) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* px = stbi_load((sprites / "player.png").string().c_str(), &w, &h, &channels, 4);
    std::ifstream in(sprites / "player.json");
    if (!px || !in) {
        std::fprintf(stderr, "%s: the player sheet must be written first\n", name);
        if (px) stbi_image_free(px);
        return;
    }
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = px + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
            Rgba colour{p[0], p[1], p[2], p[3]};
            for (const auto& [from, to] : recolour)
                if (same(colour, from)) {
                    colour = to;
                    break;
                }
            c.set(x, y, colour);
        }
    stbi_image_free(px);
    nlohmann::json sheet = nlohmann::json::parse(in);
    sheet["image"] = std::string(name) + ".png";
    if (!c.save(sprites / (std::string(name) + ".png"))) std::fprintf(stderr, "cannot write %s.png\n", name);
    std::ofstream(sprites / (std::string(name) + ".json")) << sheet.dump(1) << "\n";
    std::printf("%s: %zu frames\n", name, sheet["frames"].size());
}

artgen::RegisterSheet reg("suits", [](const std::filesystem::path& sprites) {
    writeSuit(sprites, "hazmat", kHazmat);
    writeSuit(sprites, "drysuit", kDrysuit);
});

}  // namespace
