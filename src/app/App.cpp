#include "app/App.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Options.h"
#include "app/Setup.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"

namespace booster::app {

namespace {

int fail(const std::string& message) {
    log::error(message);
    return 2;
}

// Runs the frame loop until the game quits, a frame limit is reached or a scene fails to load.
int loop(Engine& engine, const Options& o) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const bool fixed = o.dt.has_value() || o.headless;
    const double dt = o.dt.value_or(1.0 / 60.0);
    Input* input = engine.system<Input>();
    for (long n = 0; !o.frames || n < *o.frames; ++n) {
        double frameTime = dt;
        if (!fixed) {
            auto now = Clock::now();
            frameTime = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        // A replay runs every frame with the time it was recorded with, so it plays out the same.
        if (input) {
            if (auto recorded = input->scriptFrameTime()) frameTime = *recorded;
            if (input->recording()) input->noteFrameTime(frameTime);
        }
        engine.frame(frameTime);
        if (engine.fatalError()) return 2;
        if (engine.quitRequested()) break;
        if (!fixed) std::this_thread::yield();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "booster: %s\n", error.c_str());
        return 2;
    }
    const Options& o = *options;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("booster %s\n", BOOSTER_VERSION);
        return 0;
    }

    try {
        std::filesystem::path dataDir = o.dataDir.value_or(Store::defaultDirectory());
        if (o.deleteSaves) {
            // The developer action: every key goes, as on a first launch.
            Store store(dataDir);
            store.deleteAll();
            return store.flush() ? 0 : 1;
        }

        EngineConfig config;
        if (o.assetsDir) config.assetsDir = *o.assetsDir;
        config.seed = o.seed;
        if (!std::filesystem::is_directory(config.assetsDir))
            return fail("the asset folder " + config.assetsDir.string() + " does not exist (see --assets)");
        Engine engine(config);
        registerAllTypes(engine.types());
        setUpSubsystems(engine, o, dataDir);

        if (o.scene) {
            int index = -1;
            auto [p, ec] = std::from_chars(o.scene->data(), o.scene->data() + o.scene->size(), index);
            if (ec == std::errc() && p == o.scene->data() + o.scene->size())
                engine.loadSceneNow(index);
            else
                engine.loadSceneNow(*o.scene);
        } else {
            engine.loadSceneNow(0);
        }
        int rc = loop(engine, o);
        if (rc == 0) rc = finishRun(engine, o);
        if (o.dumpStore)
            if (auto* store = engine.system<Store>())
                for (auto& [k, v] : store->values()) std::printf("%s=%d\n", k.c_str(), v);
        return rc;
    } catch (const LoadError& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(std::string("unexpected failure: ") + e.what());
    }
}

}  // namespace booster::app
