/*
 * onFrame waits for the player to come near, then starts one SpawnPrefab routine, and isActive
 * keeps later frames from starting another. The player walking away again stops nothing; only
 * disabling the spawner or reaching the limit does.
 */
#include "world/Make_Spawner.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace booster {

void Make_Spawner::describe(TypeBuilder<Make_Spawner>& t) {
    t.looksUp("Player");
    t.field("activeDistance", &Make_Spawner::activeDistance)
        .field("prefabToSpawn", &Make_Spawner::prefabToSpawn)
        .field("spawnSound", &Make_Spawner::spawnSound)
        .field("secondsBetweenSpawns", &Make_Spawner::secondsBetweenSpawns)
        .field("spawnLimit", &Make_Spawner::spawnLimit)
        .field("spawnPositionOffset", &Make_Spawner::spawnPositionOffset);
}

void Make_Spawner::onStart() {
    isActive = false;
    playerTransform = Ref<SceneObject>(engine().find("Player"));
    if (spawnLimit == 0) spawnLimit = 1000;
}

void Make_Spawner::onFrame() {
    if (isActive) return;
    const SceneObject* player = playerTransform.get();
    if (!player) return;
    // Depth is left out. The test is strict, so an activeDistance of 0 never starts the spawner.
    if ((object().position().xy() - player->position().xy()).length() < activeDistance) {
        isActive = true;
        startRoutine(SpawnPrefab());
    }
}

void Make_Spawner::onDisable() {
    // The two belong together: with the routine stopped and isActive still set, onFrame would
    // never start it again.
    stopAllRoutines();
    isActive = false;
}

Routine Make_Spawner::SpawnPrefab() {
    for (;;) {
        // With a limit of 3, copies come at once and after one and two intervals, and the fourth
        // pass ends the routine. isActive stays set, so onFrame does not restart it.
        if (spawnCount >= spawnLimit) co_return;
        ++spawnCount;
        if (AudioSource* sound = spawnSound.get()) sound->play();
        if (prefabToSpawn) {
            const Vec3 at = object().position() + Vec3{spawnPositionOffset.x, spawnPositionOffset.y, 0};
            engine().instantiate(*prefabToSpawn, at, object().rotation());
        }
        co_await waitSeconds(secondsBetweenSpawns);
    }
}

}  // namespace booster
