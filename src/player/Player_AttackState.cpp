#include "player/Player_AttackState.h"

#include "platform/anim/Animator.h"
#include "player/Player_Base_Class.h"
#include "player/Weapon_Behaviour.h"

namespace booster {

namespace {
bool itemActive(const Player_Base_Class& player) {
    SceneObject* item = player.currentWeaponObject.get();
    return item && item->activeInHierarchy();
}
}  // namespace

void Player_AttackState::InitState(Player_Base_Class& player) {
    if (player.animator) player.animator->setBool("isAttacking", true);
    // Activating the item's object starts its use; the item acts on its own from here.
    SceneObject* item = player.currentWeaponObject.get();
    if (item) item->setActive(true);
    currentWeaponScript = Ref<Weapon_Behaviour>(item ? item->get<Weapon_Behaviour>() : nullptr);
}

void Player_AttackState::DoState(Player_Base_Class& player) {
    // A melee item switches itself off when its swing ends; a B release switches off any item.
    if (!itemActive(player)) player.ChangeState(player.staticState);
    // Without a joystick this always passes: the item stays on while the player walks.
    const float mx = player.movementValue().x;
    if (mx != 0 || !player.joystick || player.joystickHorizontal() != 0) player.ChangeState(player.walkState);
    if (player.jumpKeyWentDown() && player.DownRayHit(player.groundLayerMask))
        player.ChangeState(player.jumpState);
}

// The item is left as it is: a swing or a spray under way goes on in the next state.
void Player_AttackState::EndState(Player_Base_Class& player) {
    if (player.animator) player.animator->setBool("isAttacking", false);
}

void Player_AttackState::AButtonDown(Player_Base_Class& player) {
    if (player.hangCounter > 0) player.ChangeState(player.jumpState);
}

void Player_AttackState::AButtonUp(Player_Base_Class&) {}
void Player_AttackState::BButtonDown(Player_Base_Class&) {}

// A melee swing ends by itself; any other item stops when B is let go. An item without a
// behaviour counts as one that stops.
void Player_AttackState::BButtonUp(Player_Base_Class& player) {
    if (const Weapon_Behaviour* weapon = currentWeaponScript.get(); weapon && weapon->isMeeleeWeapon) return;
    player.ChangeState(player.staticState);
    if (SceneObject* item = player.currentWeaponObject.get()) item->setActive(false);
}

}  // namespace booster
