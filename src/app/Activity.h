#pragma once
// The activity log as the game sets it up: only what happens within the main camera's view
// counts, and the gameplay types are the ones a level's route should make act.
#include <string>
#include <vector>

#include "platform/core/ActivityLog.h"

namespace booster {
class Engine;
}

namespace booster::app {

// Sets `log` on the engine, counting only what the main camera shows.
void watchActivity(Engine& engine, ActivityLog& log);
// Every gameplay component type (player, enemies, hazards, world objects, cameras) and the
// player's states, by name.
std::vector<std::string> gameplayTypes();
// The types of the world around the player (enemies, hazards, world objects): what the longest
// stretch "with nothing happening" is measured against, so the player's own moves, the camera and
// the countdown do not fill it.
std::vector<std::string> worldTypes();

}  // namespace booster::app
