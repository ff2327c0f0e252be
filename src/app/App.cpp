/*
 * Turns a command line into one run and an exit status. Requests that need no game (help, version,
 * type list, check, deleting saves) return early; otherwise the engine is built, its types
 * registered, the first scene chosen, the subsystems set up and the scene loaded before the frame
 * loop starts. Afterwards the activity log is written, the finishing step runs if all went well,
 * and the store is flushed. An earlier failure status survives the later steps, and exceptions
 * become a logged message and a status.
 */
#include "app/App.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>

#include "app/Checker.h"
#include "app/Activity.h"
#include "app/FpsOverlay.h"
#include "app/FrameLimiter.h"
#include "app/Options.h"
#include "app/Setup.h"
#include "app/TypeList.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"

namespace booster::app {

namespace {

int fail(const std::string& message, int status) {
    log::error(message);
    return status;
}

// The scene the command line names, checked against the scene order before anything loads, so
// that a typo is a usage error that lists what there is.
std::optional<int> pickScene(Engine& engine, const std::string& wanted, std::string& error) {
    const SceneList& scenes = engine.scenes();
    int index = -1;
    // Only text that is a number to its last character is taken as an index: "2" is scene index 2,
    // while "2b" is looked up as a name. A number with no scene is an error, not tried as a name.
    auto [p, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    const SceneEntry* e = ec == std::errc() && p == wanted.data() + wanted.size() ? scenes.byIndex(index)
                                                                                  : scenes.byName(wanted);
    if (e) return e->index;
    std::string names;
    for (const SceneEntry& s : scenes.all()) names += (names.empty() ? "" : ", ") + s.name;
    error = "no scene \"" + wanted + "\"; the scenes are: " + (names.empty() ? "(none)" : names);
    return std::nullopt;
}

// The display's refresh rate unless the command line says otherwise; 60 where it is not known.
double frameRateCap(Engine& engine, const Options& o) {
    // An explicit cap is used as it stands, without asking the display. Otherwise a 144 Hz display
    // gives 144, and no renderer or a rate of 0 gives 60.
    if (o.maxFps) return *o.maxFps;
    auto* r = engine.system<Renderer>();
    const int hz = r ? r->refreshRate() : 0;
    return hz > 0 ? hz : 60;
}

// Runs the frame loop until the game quits, a frame limit is reached or a scene fails to load.
int loop(Engine& engine, const Options& o) {
    using Clock = std::chrono::steady_clock;
    // Taken just before the loop, so the first measured frame does not include the time spent
    // loading the scene.
    auto last = Clock::now();
    // Fixed runs advance by dt per frame whatever the clock says, and never wait on the limiter,
    // so a headless run goes as fast as it can. Without a given dt the step is 1/60 second.
    const bool fixed = o.dt.has_value() || o.headless;
    const double dt = o.dt.value_or(1.0 / 60.0);
    Input* input = engine.system<Input>();
    FrameLimiter limiter(fixed ? 0 : frameRateCap(engine, o));
    if (limiter.rate() > 0)
        log::debug("frames capped at " + std::to_string(int(limiter.rate())) + " per second");
    FpsOverlay* fps = o.showFps ? engine.system<FpsOverlay>() : nullptr;
    // No limit means running until a quit or a failure; a limit of 0 runs no frame at all.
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
            // Noted after any recorded time has replaced the measured one, so a recording holds
            // the time the frame really ran with.
            if (input->recording()) input->noteFrameTime(frameTime);
        }
        if (fps) fps->noteFrame(frameTime);
        engine.frame(frameTime);
        // Tested before the quit request, so a frame that both fails and asks to quit still ends
        // as a failure.
        if (engine.fatalError()) return kExitRuntime;
        if (engine.quitRequested()) break;
        if (!fixed) limiter.endFrame(Clock::now());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) return fail(error, kExitUsage);
    const Options& o = *options;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return kExitOk;
    }
    if (o.version) {
        std::printf("booster %s\n%s", BOOSTER_VERSION, licenceNotice());
        return kExitOk;
    }
    // Quiet wins when both quiet and verbose are given.
    log::setVerbosity(o.quiet     ? log::Verbosity::Quiet
                      : o.verbose ? log::Verbosity::Verbose
                                  : log::Verbosity::Normal);
    // A bare registry is enough here, so the list works without an asset folder.
    if (o.listTypes) {
        TypeRegistry types;
        registerAllTypes(types);
        std::fputs(componentReference(types).c_str(), stdout);
        return kExitOk;
    }
    // Returns before the data directory is worked out, so a check does not open the player's
    // store.
    if (o.check) return runCheck(o);

    try {
        std::filesystem::path dataDir = o.dataDir.value_or(Store::defaultDirectory());
        if (o.deleteSaves) {
            // The developer action: every key goes, as on a first launch.
            Store store(dataDir);
            store.deleteAll();
            // The deletion counts as done only once the store has reached the disk.
            return store.flush() ? kExitOk : kExitRuntime;
        }

        EngineConfig config;
        config.assetsDir = o.assetsDir ? *o.assetsDir : Assets::defaultRoot();
        config.seed = o.seed;
        if (!std::filesystem::is_directory(config.assetsDir))
            return fail("the asset folder " + config.assetsDir.string() +
                            " does not exist (see --assets and BOOSTER_ASSETS)",
                        kExitRuntime);
        log::debug("assets from " + config.assetsDir.string() + ", saves in " + dataDir.string());
        Engine engine(config);
        registerAllTypes(engine.types());
        // Scene index 0 is where the game starts unless the command line names another.
        int first = 0;
        if (o.scene) {
            // The scene order is known once the engine exists, so a wrong name is refused before
            // any subsystem is set up.
            auto picked = pickScene(engine, *o.scene, error);
            if (!picked) return fail(error, kExitUsage);
            first = *picked;
        }
        setUpSubsystems(engine, o, dataDir);
        ActivityLog activity;
        if (o.activity) watchActivity(engine, activity);
        engine.loadSceneNow(first);
        int rc = loop(engine, o);
        if (o.activity) {
            std::ofstream out(*o.activity);
            activity.write(out);
            // The stream's state covers both a file that could not be opened and a write that
            // failed.
            if (!out) rc = fail("could not write the activity log " + o.activity->string(), kExitRuntime);
        }
        // Skipped after any failure, so its result cannot replace the status already set.
        if (rc == kExitOk) rc = finishRun(engine, o);
        // Progress that never reached the disk makes the run a failure, whatever else went well.
        if (auto* store = engine.system<Store>(); store && !store->flush()) {
            log::error("progress could not be saved to " + store->file().string() + ": " +
                       store->lastFailure());
            // An earlier failure keeps its own status; this one is still logged.
            if (rc == kExitOk) rc = kExitRuntime;
        }
        // Printed after the flush and even when the run failed, so the values are those the store
        // holds at the end.
        if (o.dumpStore)
            if (auto* store = engine.system<Store>())
                for (auto& [k, v] : store->values()) std::printf("%s=%d\n", k.c_str(), v);
        return rc;
    } catch (const LoadError& e) {
        return fail(e.what(), kExitRuntime);
    } catch (const NoDisplayError& e) {
        return fail(e.what(), kExitRuntime);
    } catch (const std::exception& e) {
        // Comes last because handlers are tried in order: placed first, it would catch any of the
        // errors above that derive from std::exception and call them unexpected.
        return fail(std::string("unexpected failure: ") + e.what(), kExitRuntime);
    }
}

}  // namespace booster::app
