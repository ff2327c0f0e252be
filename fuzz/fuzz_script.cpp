// Input scripts (and recordings), read and played for a few frames.
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/input/Input.h"

using namespace booster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine& engine = fuzz::shippedEngine();
    // Added once and kept, so each script is loaded into the Input that played the one before.
    static Input& input = engine.addSystem<Input>(engine);
    try {
        input.loadScriptText(std::string(fuzz::text(data, size)), "script.txt");
        // Reading alone would not reach playback, so each round begins a frame and then asks for
        // its time.
        for (int i = 0; i < 4; ++i) {
            input.frameBegin();
            (void)input.scriptFrameTime();
        }
    } catch (const LoadError&) {
    }
    return 0;
}
