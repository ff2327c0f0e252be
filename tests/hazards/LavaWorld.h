#pragma once
// The player's headless world with the lava types registered, and templates built from inline
// JSON so that each test shows the fireball it throws.
#include <memory>
#include <string>

#include "hazards/Fireball_Behaviour.h"
#include "hazards/LavaTypes.h"
#include "hazards/Lava_Behaviour.h"
#include "platform/core/Template.h"
#include "player/PlayerWorld.h"

namespace booster::test {

inline TemplateRef inlineTemplate(Engine& engine, const nlohmann::json& doc, const std::string& name) {
    return std::make_shared<Template>(name, Document::readTemplate(engine, doc, "<" + name + ">", name));
}

struct LavaWorld : PlayerWorld {
    explicit LavaWorld(std::uint64_t seed = 7) : PlayerWorld(seed) { registerLavaTypes(engine.types()); }

    // A fireball without gravity or collider: its velocity after the throw is the impulse.
    TemplateRef floatingFireball() {
        return inlineTemplate(
            engine,
            {{"name", "Fireball"},
             {"components",
              {{{"type", "Body"}, {"fields", {{"bodyType", "Dynamic"}, {"mass", 1}, {"gravityScale", 0}}}},
               {{"type", "Fireball_Behaviour"}, {"fields", nlohmann::json::object()}}}}},
            "Fireball");
    }

    // A pool `width` wide at `at`, not yet enabled.
    Lava_Behaviour& addPool(Vec2 at, float width, TemplateRef fireball) {
        SceneObject& o = addZone("Lava", at, {width, 1}, "Zone", "Lava");
        auto& lava = o.add<Lava_Behaviour>();
        lava.setEnabled(false);
        lava.fireballPrefab = std::move(fireball);
        lava.secondsBetweenFireballs = 1;
        lava.fireballVector = {2, 6};
        lava.fireballYOffset = 0.5f;
        lava.fireballLifetimeInSeconds = 100;
        return lava;
    }

    std::vector<Fireball_Behaviour*> fireballs() const { return engine.findAll<Fireball_Behaviour>(); }
};

}  // namespace booster::test
