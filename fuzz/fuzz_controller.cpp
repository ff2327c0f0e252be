// Animator controllers, read against the shipped sprites and component types.
#include "FuzzSupport.h"
#include "app/Setup.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

using namespace booster;

// A LoadError counts as a proper refusal of a bad document; any other exception escapes and stops
// the fuzzer as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine& engine = []() -> Engine& {
        // Runs for the first input only; later inputs share this engine, so the types are
        // registered just once.
        Engine& e = fuzz::shippedEngine();
        app::registerAllTypes(e.types());
        return e;
    }();
    try {
        auto json = parseJson(fuzz::text(data, size), "controller.json");
        AnimatorController::fromJson(engine.assets(), json, "Fuzz", "controller.json");
    } catch (const LoadError&) {
    }
    return 0;
}
