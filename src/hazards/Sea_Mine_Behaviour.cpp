#include "hazards/Sea_Mine_Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Sea_Mine_Behaviour::describe(TypeBuilder<Sea_Mine_Behaviour>& t) {
    t.field("damageValue", &Sea_Mine_Behaviour::damageValue)
        .field("brokenPrefab", &Sea_Mine_Behaviour::brokenPrefab);
}

// The player's input flag is not consulted: the mine hurts in any state, and only the damage
// routine's own invulnerable time can spare the player.
void Sea_Mine_Behaviour::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (!o.compareTag("Player") || object().removed()) return;
    if (auto* player = o.get<Player_Base_Class>()) player->PublicDamagePlayer(damageValue);
    if (brokenPrefab) engine().instantiate(*brokenPrefab, object().position(), object().rotation());
    engine().remove(object());
}

}  // namespace booster
