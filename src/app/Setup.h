#pragma once
// The pieces of a run: the component registry and the backends chosen by the command line.
#include <filesystem>

#include "app/Options.h"
#include "platform/core/Engine.h"

namespace booster::app {

// Every component type of the engine and the game, under the names scene files use.
void registerAllTypes(TypeRegistry& types);
// The types of the world around the player: enemies, hazards and world objects.
void registerWorldTypes(TypeRegistry& types);
// The store, input, physics, audio, drawing and services for this run.
void setUpSubsystems(Engine& engine, const Options& options, const std::filesystem::path& dataDir);
// After the last frame: screenshots, recordings. Returns the exit code.
int finishRun(Engine& engine, const Options& options);

}  // namespace booster::app
