#pragma once
// The player's headless world with the spawner, motion and helicopter types registered, and
// templates from inline JSON.
#include <memory>
#include <string>

#include "platform/core/Template.h"
#include "player/PlayerWorld.h"
#include "world/MotionTypes.h"

namespace booster::test {

inline TemplateRef motionTemplate(Engine& engine, const nlohmann::json& doc, const std::string& name) {
    return std::make_shared<Template>(name, Document::readTemplate(engine, doc, "<" + name + ">", name));
}

struct MotionWorld : PlayerWorld {
    explicit MotionWorld(std::uint64_t seed = 7) : PlayerWorld(seed) { registerMotionTypes(engine.types()); }

    int count(std::string_view name) const {
        int n = 0;
        for (SceneObject* o : engine.objects())
            if (o->name() == name) ++n;
        return n;
    }
};

}  // namespace booster::test
