#pragma once
// The player of PlayerWorld carrying held items: inactive children with a Weapon_Behaviour, a
// sprite and, for the melee kinds, a trigger zone in front of the player.
#include <string>

#include "platform/core/Template.h"
#include "player/PlayerWorld.h"
#include "player/Weapon_Behaviour.h"

namespace booster::test {

struct ItemWorld : PlayerWorld {
    explicit ItemWorld(bool withJoystick = true) {
        if (withJoystick) engine.createObject("Fixed_Joystick").add<Joystick>();
        standardLevel();
        shot = std::make_shared<Template>(
            "Shot",
            Document::readTemplate(engine, {{"name", "Shot"}, {"components", nlohmann::json::array()}},
                                   "<Shot>", "Shot"));
    }

    // An item placed `offsetX` to the right of the player's centre, listed in weaponGameObject.
    Weapon_Behaviour& addItem(const std::string& tag, _weaponType kind, float offsetX = 0.8f) {
        SceneObject& o = engine.createObject(tag, &player->object());
        o.setActive(false);  // before its behaviour exists: activation is the use
        o.setTag(tag);
        o.setLayer(std::string_view("Player"));
        o.setLocalPosition({offsetX, 0.1f, 0});
        o.add<SpriteRenderer>();
        if (kind == _weaponType::pickAxe || kind == _weaponType::syringe) {
            auto& zone = o.add<BoxCollider>();
            zone.setSize({0.6f, 0.8f});
            zone.setTrigger(true);
        }
        Weapon_Behaviour& w = o.add<Weapon_Behaviour>();
        w.weaponType = kind;
        w.projectilePrefab = shot;
        player->weaponGameObject.push_back(Ref<SceneObject>(&o));
        return w;
    }

    std::vector<SceneObject*> shots() const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : engine.objects())
            if (o->name() == "Shot") out.push_back(o);
        return out;
    }

    void pressB() {
        keyDown(Key::Alt);
        frames(1);
    }
    void releaseB() {
        keyUp(Key::Alt);
        frames(1);
    }

    TemplateRef shot;
};

}  // namespace booster::test
