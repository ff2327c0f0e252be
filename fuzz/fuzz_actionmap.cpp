// The input action map, read and then driven by a frame of input.
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"

using namespace booster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine& engine = fuzz::shippedEngine();
    static Input& input = engine.addSystem<Input>(engine);
    try {
        auto asset = InputActionAsset::fromJson(std::string(fuzz::text(data, size)), &input, "map.json");
        asset->Enable();
        input.frameBegin();
        asset->Disable();
    } catch (const LoadError&) {
    }
    return 0;
}
