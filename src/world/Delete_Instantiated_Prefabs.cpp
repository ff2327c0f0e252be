/*
 * Looks the leaderboard component up once at start, for DeletePrefabs to use later.
 */
#include "world/Delete_Instantiated_Prefabs.h"

#include "platform/core/Engine.h"

namespace booster {

void Delete_Instantiated_Prefabs::onStart() {
    steamManager = engine().findComponent<Steam_Manager>("Steam_Manager");
}

}  // namespace booster
