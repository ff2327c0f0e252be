// A 400 × 60-tile map of three layers drawn at 1080p by the software renderer (a 320 × 180 frame
// scaled up, as the game draws), by the chunked tile-map renderer beside the same map as one
// sprite object per tile; and loading a scene that names that map.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/Setup.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileMapRenderer.h"

namespace {
using namespace booster;
namespace fs = std::filesystem;

constexpr int kW = 400, kH = 60;
const char* const kLayers[] = {"Back", "Ground", "Front"};

// Basic tileset ids: 1 grass, 2 dirt, 3 stone, 4 platform, 5 ladder, 8 water.
std::uint32_t tileAt(int layer, int c, int r) {
    const int ground = 40 + int(6 * std::sin(c * 0.07));  // rows below this one are earth
    if (layer == 0) return r > 10 ? 3 : 0;                // a stone back wall
    if (layer == 1) return r == ground ? 1 : r > ground ? 2 : 0;
    return (c * 7 + r * 3) % 11 == 0 && r < ground ? (c % 2 ? 5 : 8) : 0;  // scattered props
}

// An asset folder of this run with the real tilesets and the map, written once. The shipped
// folders are hard-linked where the file system allows, else copied: the game refuses names that
// resolve outside its asset folder, so symbolic links would not do.
struct Assets400x60 {
    fs::path dir = fs::temp_directory_path() / ("booster-bench-tilemap-" + std::to_string(::getpid()));
    fs::path root = dir / "assets";
    Assets400x60() {
        fs::create_directories(root / "maps");
        fs::create_directories(root / "scenes");
        for (const char* sub :
             {"settings", "tilesets", "templates", "sprites", "anim", "audio", "fonts", "input"}) {
            std::error_code ec;
            fs::copy(Assets::defaultRoot() / sub, root / sub,
                     fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
            if (ec) {
                fs::remove_all(root / sub);
                fs::copy(Assets::defaultRoot() / sub, root / sub, fs::copy_options::recursive);
            }
        }
        std::ofstream map(root / "maps" / "Big.tmj");
        map << R"({"type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": false, "width": )"
            << kW << R"(, "height": )" << kH << R"(, "tilewidth": 16, "tileheight": 16,
            "tilesets": [{"firstgid": 1, "source": "../tilesets/Basic.tsj"}], "layers": [)";
        for (int l = 0; l < 3; ++l) {
            map << (l ? "," : "") << R"({"type": "tilelayer", "id": )" << l + 1 << R"(, "name": ")"
                << kLayers[l] << R"(", "width": )" << kW << R"(, "height": )" << kH << R"(, "data": [)";
            for (int r = 0; r < kH; ++r)
                for (int c = 0; c < kW; ++c) map << (r || c ? "," : "") << tileAt(l, c, r);
            map << "]}";
        }
        map << "]}";
        std::ofstream(root / "scenes" / "Big.json") << R"({"map": "Big", "objects": []})";
        std::ofstream(root / "scenes" / "build.json")
            << R"({"scenes": [{"name": "Big", "file": "Big.json"}]})";
    }
    ~Assets400x60() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
const Assets400x60& assets() {
    static Assets400x60 a;
    return a;
}

struct View {
    Engine engine{EngineConfig{assets().root, 7, true}};
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    View() {
        app::registerAllTypes(engine.types());
        renderer = &engine.addSystem<Renderer>(engine, RenderConfig{RenderBackend::Offscreen, 1920, 1080});
        renderer->setDebugLines(false);
        auto& cam = engine.createObject("GUI_Camera");
        camera = &cam.add<Camera>();
        auto& ppc = cam.add<PixelPerfectCamera>();
        ppc.refResolutionX = 320;
        ppc.refResolutionY = 180;
        ppc.assetsPixelsPerUnit = 16;
    }
    // The pixel-perfect camera sets the camera's size as a frame starts.
    void start() { engine.frame(0.02); }
    // Pans along the map, a new stretch each frame, as a running player's camera does.
    void frame(int i) {
        camera->object().setPosition({10 + float((i * 3) % (kW - 20)), 40, -10});
        renderer->renderNow();
    }
};

// Arg: none for the pixel-perfect view (16 frame pixels per unit, a chunk's picture copied one
// to one), or a zoomed camera's half-height in units (5: 18 per unit, the pictures scaled).
void BM_Map400x60ThreeLayersChunked(benchmark::State& state) {
    View v;
    auto map = v.engine.assets().get<TileMap>("Big");
    for (int l = 0; l < 3; ++l) {
        auto& r = v.engine.createObject(kLayers[l]).add<TileMapRenderer>();
        r.map = map;
        r.layer = kLayers[l];
    }
    if (state.range(0) != 0)
        v.camera->object().get<PixelPerfectCamera>()->setHalfHeight(float(state.range(0)));
    v.start();
    int i = 0;
    v.frame(i);  // paints the chunks in view and uploads the tileset
    for (auto _ : state) v.frame(++i);
}
BENCHMARK(BM_Map400x60ThreeLayersChunked)
    ->ArgName("zoomedHalfHeight")
    ->Arg(0)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond);

void BM_Map400x60ThreeLayersOneSpritePerTile(benchmark::State& state) {
    View v;
    const char* names[] = {
        "", "tiles/grass", "tiles/dirt", "tiles/stone", "tiles/platform", "tiles/ladder", "",
        "", "tiles/water"};
    int objects = 0;
    for (int l = 0; l < 3; ++l)
        for (int r = 0; r < kH; ++r)
            for (int c = 0; c < kW; ++c)
                if (const std::uint32_t t = tileAt(l, c, r)) {
                    auto& o = v.engine.createObject("T");
                    o.setPosition({float(c) + 0.5f, float(kH - r) - 0.5f, 0});
                    auto& sr = o.add<SpriteRenderer>();
                    sr.sprite = v.engine.assets().get<Sprite>(names[t]);
                    sr.sortingOrder = l;
                    ++objects;
                }
    state.counters["objects"] = objects;
    v.start();
    int i = 0;
    v.frame(i);
    for (auto _ : state) v.frame(++i);
}
BENCHMARK(BM_Map400x60ThreeLayersOneSpritePerTile)->Unit(benchmark::kMillisecond);

// From the files: the map and its tileset read and checked, the scene's layers and merged
// collision built.
void BM_LoadScene400x60Map(benchmark::State& state) {
    Engine engine{EngineConfig{assets().root, 7, true}};
    app::registerAllTypes(engine.types());
    engine.addSystem<Physics>(engine);
    for (auto _ : state) {
        engine.assets().clearCache();
        engine.loadSceneNow("Big");
    }
}
BENCHMARK(BM_LoadScene400x60Map)->Unit(benchmark::kMillisecond);

}  // namespace
