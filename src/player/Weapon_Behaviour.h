#pragma once
// A held item, one of the inactive children of the player listed in its weaponGameObject. The
// use-item state activates it: melee items hit what their trigger zone touches until their swing
// animation calls FinishAttack, the mask and the hand sanitizer throw one burst per activation and
// the hazmat spray fires until the object is switched off again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace booster {

class Player_Base_Class;
class SpriteRenderer;

enum class _weaponType : std::int32_t {
    pickAxe = 0,
    syringe = 1,
    mask = 2,
    handSanitizer = 3,
    hazmatSpray = 4
};
std::vector<std::string> enumNames(_weaponType);  // "pickAxe", "syringe", …

class Weapon_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Weapon_Behaviour>& t);

    // --- editor fields
    _weaponType weaponType = _weaponType::pickAxe;
    float shotsPerSecond = 10;
    float particleNozzleXOffset = 0;
    // A fraction counts as one more projectile: 2.5 throws 3.
    float oneShotProjectileCount = 1;
    TemplateRef projectilePrefab;

    // --- own
    Ref<SpriteRenderer> renderer;
    Ref<Player_Base_Class> playerScript;
    // The local x the item was placed at on the right of the player; mirrored when facing left.
    float offsetPositionX = 0;
    float currentNozzleXPosition = 0;

    // --- run time
    bool isMeeleeWeapon = false;

    // Switches the item's object off, which also ends a running spray. Called by the swing
    // animations at their end.
    void FinishAttack();
    // One projectile at the nozzle every 1 / shotsPerSecond scaled seconds, the first at once,
    // for as long as the object stays active.
    Routine FireHazmatParticles();

  protected:
    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;

  private:
    void takeStartValues();
    void place();
    void fireOne();

    bool startValuesTaken_ = false;
    // The hit zone's x offset as placed for facing right.
    float zoneOffsetX_ = 0;
};

}  // namespace booster
