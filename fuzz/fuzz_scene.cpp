// Scene and template documents: read, checked, built into the running game and played for two
// frames, through the real component types and the headless subsystems.
#include <memory>

#include "FuzzSupport.h"
#include "app/Options.h"
#include "app/Setup.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Template.h"

using namespace booster;

namespace {
Engine& game() {
    static std::unique_ptr<Engine> engine = [] {
        fuzz::quiet();
        auto e = std::make_unique<Engine>(EngineConfig{fuzz::shippedAssets(), 1, true});
        app::registerAllTypes(e->types());
        app::Options o;
        o.headless = true;
        o.dt = 0.02;
        app::setUpSubsystems(*e, o, {});
        return e;
    }();
    return *engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = game();
    static const std::uint8_t empty[] = "{\"objects\": []}";
    static const auto emptyScene = fuzz::writeScratch("empty.json", empty, sizeof empty - 1);
    try {
        // A document with "objects" is a scene; anything else is read as a template and built
        // into an empty scene.
        auto json = parseJson(fuzz::text(data, size), "fuzz.json");
        if (json.is_object() && json.contains("objects")) {
            engine.loadSceneFile(fuzz::writeScratch("scene.json", data, size));
        } else {
            Template t("Fuzz", Document::readTemplate(engine, json, "fuzz.json", "Fuzz"));
            engine.loadSceneFile(emptyScene);
            engine.instantiate(t);
        }
        engine.frame(0.02);
        engine.frame(0.02);
    } catch (const LoadError&) {
    }
    return 0;
}
