#pragma once
// Produces copies of a template at a steady interval once the player comes near, up to a limit
// over the spawner's whole life. The boss changes the interval while it fights.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Template.h"

namespace booster {

class AudioSource;

class Make_Spawner : public Component {
  public:
    static void describe(TypeBuilder<Make_Spawner>& t);

    float activeDistance = 0;
    TemplateRef prefabToSpawn;
    Ref<AudioSource> spawnSound;
    // Read anew for every wait: a change applies from the next wait on.
    float secondsBetweenSpawns = 0;
    // 0 in the level data means 1000.
    int spawnLimit = 0;
    Vec2 spawnPositionOffset{};
    bool isActive = false;
    int spawnCount = 0;  // never reset
    Ref<SceneObject> playerTransform;

  protected:
    void onStart() override;
    void onFrame() override;
    void onDisable() override;

  private:
    Routine SpawnPrefab();
};

}  // namespace booster
