/*
 * Places two emitters around the player at the start, then moves the one left behind to the other
 * side whenever the player passes the other. The current and next references swap with each jump,
 * which keeps current on the right.
 */
#include "world/Snow_Emmiter.h"

#include <utility>

#include "platform/core/Engine.h"

namespace booster {

void Snow_Emmiter::describe(TypeBuilder<Snow_Emmiter>& t) {
    t.looksUp("Player");
    t.field("emmitterWidth", &Snow_Emmiter::emmitterWidth)
        .field("snowEmmiterTransform01", &Snow_Emmiter::snowEmmiterTransform01)
        .field("snowEmmiterTransform02", &Snow_Emmiter::snowEmmiterTransform02);
}

void Snow_Emmiter::onStart() {
    playerTransform = Ref<SceneObject>(engine().find("Player"));
    SceneObject* player = playerTransform.get();
    SceneObject* first = snowEmmiterTransform01.get();
    SceneObject* second = snowEmmiterTransform02.get();
    if (!player || !first || !second) return;
    const Vec3 p = player->position();
    const float z = first->position().z;
    first->setPosition({p.x, p.y + 1, z});
    second->setPosition({p.x - 2 * emmitterWidth, p.y + 1, z});
    currentEmmiterTransform = snowEmmiterTransform01;
    nextEmmiterTransform = snowEmmiterTransform02;
}

void Snow_Emmiter::onFrame() {
    const SceneObject* player = playerTransform.get();
    SceneObject* current = currentEmmiterTransform.get();
    SceneObject* next = nextEmmiterTransform.get();
    if (!player || !current || !next) return;
    const float x = player->position().x;
    if (x > current->position().x) {
        // With a width of 10 the emitters start at 0 and -20. Once the player passes 0, the left
        // one jumps by 40 to 20 and becomes current; going back below 0 sends it to -20 again.
        next->translate({4 * emmitterWidth, 0, 0});
        std::swap(currentEmmiterTransform, nextEmmiterTransform);
    } else if (x < next->position().x) {
        current->translate({-4 * emmitterWidth, 0, 0});
        std::swap(currentEmmiterTransform, nextEmmiterTransform);
    }
}

}  // namespace booster
