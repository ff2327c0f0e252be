/*
 * Decides what counts as visible for the activity log and lists the type names that log is judged
 * against. The visibility test looks up the camera and screen size afresh for each object, so it
 * follows a moving or replaced camera. The name lists come from throwaway registries and need no
 * engine.
 */
#include "app/Activity.h"

#include "app/Setup.h"

#include <cmath>

#include "camera/CameraTypes.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerTypes.h"

namespace booster::app {

namespace {
// Among enabled cameras that draw to the screen, the lowest depth wins and a tie keeps the first
// one visited. Null when there is none, which the caller takes as everything being visible.
const Camera* mainCamera(const Engine& engine) {
    const Camera* best = nullptr;
    engine.each<Camera>([&](const Camera& c) {
        if (c.enabled() && !c.targetTexture && (!best || c.depth < best->depth)) best = &c;
    });
    return best;
}
}  // namespace

void watchActivity(Engine& engine, ActivityLog& log) {
    log.onScreen = [&engine](const SceneObject& o) {
        // The interface is drawn over the view wherever its objects stand in the world.
        for (const SceneObject* p = &o; p; p = p->parent())
            if (p->get<Canvas>()) return true;
        const Camera* cam = mainCamera(engine);
        if (!cam) return true;
        const PixelSize screen = screenSizeOf(engine);
        const float halfH = cam->orthographicSize;
        // A half-height of 5.625 at 1920 by 1080 gives a half-width of 10. The floor of 1 avoids
        // dividing by a zero height.
        const float halfW = halfH * float(screen.width) / float(std::max(1, screen.height));
        const Vec2 c = cam->viewCentre(), p = o.position().xy();
        // A unit of slack: an object whose centre is just off the edge still shows.
        return std::fabs(p.x - c.x) <= halfW + 1 && std::fabs(p.y - c.y) <= halfH + 1;
    };
    engine.setActivityLog(&log);
}

namespace {
std::vector<std::string> namesOf(const TypeRegistry& types) {
    std::vector<std::string> names;
    for (const TypeInfo* t : types.all()) names.push_back(t->name);
    return names;
}
}  // namespace

std::vector<std::string> worldTypes() {
    TypeRegistry types;
    registerWorldTypes(types);
    return namesOf(types);
}

std::vector<std::string> gameplayTypes() {
    TypeRegistry types;
    registerPlayerTypes(types);
    registerCameraTypes(types);
    registerWorldTypes(types);
    std::vector<std::string> names = namesOf(types);
    // The states are added by hand, after the names taken from the registry.
    for (const char* state : {"Player_StaticState", "Player_WalkState", "Player_JumpState",
                              "Player_ClimbState", "Player_SwimState", "Player_AttackState"})
        names.emplace_back(state);
    return names;
}

}  // namespace booster::app
