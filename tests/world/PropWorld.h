#pragma once
// The player's headless world with the prop types registered, and templates written inline.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "hazards/HazardTypes.h"
#include "platform/core/Template.h"
#include "player/PlayerWorld.h"
#include "world/PropTypes.h"

namespace booster::test {

inline TemplateRef inlineTemplate(Engine& engine, const std::string& name, const nlohmann::json& doc) {
    return std::make_shared<Template>(name, Document::readTemplate(engine, doc, "<" + name + ">", name));
}

// A template with nothing but a name: debris or contents whose copies the tests count.
inline TemplateRef markerTemplate(Engine& engine, const std::string& name) {
    return inlineTemplate(engine, name, {{"name", name}});
}

inline int countNamed(Engine& engine, const std::string& name) {
    int n = 0;
    for (SceneObject* o : engine.objects())
        if (o->name() == name) ++n;
    return n;
}

struct PropWorld : PlayerWorld {
    // The debris templates carry the hazards' Explode_Prefab.
    PropWorld() {
        registerPropTypes(engine.types());
        registerHazardTypes(engine.types());
    }

    // A one-shot sound of the real assets on a child of `parent`.
    AudioSource& addSound(SceneObject& parent, const char* name, const char* clip = "Jump") {
        auto& src = engine.createObject(name, &parent).add<AudioSource>();
        src.setClip(engine.assets().get<AudioClip>(clip));
        return src;
    }
};

}  // namespace booster::test
