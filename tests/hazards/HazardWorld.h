#pragma once
// The player's headless world with the hazard types registered, and templates written inline.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "hazards/HazardTypes.h"
#include "platform/core/Template.h"
#include "player/PlayerWorld.h"

namespace booster::test {

struct HazardWorld : PlayerWorld {
    HazardWorld() { registerHazardTypes(engine.types()); }

    TemplateRef inlineTemplate(const std::string& name, const nlohmann::json& doc) {
        return std::make_shared<Template>(name, Document::readTemplate(engine, doc, "<" + name + ">", name));
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (SceneObject* o : engine.objects())
            if (o->name() == name) ++n;
        return n;
    }
};

}  // namespace booster::test
