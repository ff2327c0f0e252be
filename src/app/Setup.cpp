#include "app/Setup.h"

#include "platform/store/Store.h"

namespace booster::app {

void registerAllTypes(TypeRegistry&) {}

void setUpSubsystems(Engine& engine, const Options&, const std::filesystem::path& dataDir) {
    engine.addSystem<Store>(dataDir);
}

int finishRun(Engine&, const Options&) { return 0; }

}  // namespace booster::app
