#include "player/Weapon_Behaviour.h"

#include "enemies/Enemy_Behaviour.h"
#include "enemies/NPC_Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"

namespace booster {

std::vector<std::string> enumNames(_weaponType) {
    return {"pickAxe", "syringe", "mask", "handSanitizer", "hazmatSpray"};
}

void Weapon_Behaviour::describe(TypeBuilder<Weapon_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.field("weaponType", &Weapon_Behaviour::weaponType)
        .field("shotsPerSecond", &Weapon_Behaviour::shotsPerSecond)
        .field("particleNozzleXOffset", &Weapon_Behaviour::particleNozzleXOffset)
        .field("oneShotProjectileCount", &Weapon_Behaviour::oneShotProjectileCount)
        .field("projectilePrefab", &Weapon_Behaviour::projectilePrefab)
        .operation("FinishAttack", &Weapon_Behaviour::FinishAttack);
}

// Activation comes before the frame's placement, so the item is placed first: a burst thrown
// after the player turned round while the item was put away would otherwise leave from the side
// the item was last seen on.
void Weapon_Behaviour::onEnable() {
    takeStartValues();
    place();
    switch (weaponType) {
        case _weaponType::mask:
        case _weaponType::handSanitizer:
            for (int n = 0; static_cast<float>(n) < oneShotProjectileCount; ++n) fireOne();
            break;
        case _weaponType::hazmatSpray:
            startRoutine(FireHazmatParticles());
            break;
        case _weaponType::pickAxe:
        case _weaponType::syringe:
            break;  // the swing animation does the work and ends with FinishAttack
    }
}

void Weapon_Behaviour::onStart() {
    takeStartValues();
}

void Weapon_Behaviour::onFrame() {
    place();
}

// Once, on the first activation: later the local x is the mirrored one.
void Weapon_Behaviour::takeStartValues() {
    if (startValuesTaken_) return;
    startValuesTaken_ = true;
    renderer = Ref<SpriteRenderer>(get<SpriteRenderer>());
    playerScript = engine().findComponent<Player_Base_Class>("Player");
    offsetPositionX = object().localPosition().x;
    if (const Collider* zone = get<Collider>()) zoneOffsetX_ = zone->offset().x;
    isMeeleeWeapon = weaponType == _weaponType::pickAxe || weaponType == _weaponType::syringe;
}

// Keeps the item on the side the player faces.
void Weapon_Behaviour::place() {
    Player_Base_Class* player = playerScript.get();
    if (!player) return;
    const bool mirrored = player->isSpriteFlipped;
    if (SpriteRenderer* r = renderer.get()) r->flipX = mirrored;
    const Vec3 local = object().localPosition();
    currentNozzleXPosition = mirrored ? -particleNozzleXOffset : particleNozzleXOffset;
    object().setLocalPosition({mirrored ? -offsetPositionX : offsetPositionX, local.y, 0});
    // A melee item's hit zone turns with it, or facing left it reaches short and behind.
    if (Collider* zone = get<Collider>()) {
        const float x = mirrored ? -zoneOffsetX_ : zoneOffsetX_;
        if (zone->offset().x != x) zone->setOffset({x, zone->offset().y});
    }
}

void Weapon_Behaviour::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    switch (weaponType) {
        case _weaponType::syringe:
            // Cures and counts the person itself; an already cured one is left as it is.
            if (o.compareTag("Infected") || o.compareTag("NPC"))
                if (NPC_Behaviour* person = o.get<NPC_Behaviour>()) person->Vaccinate();
            break;
        case _weaponType::pickAxe:
            // Spiders are out of the axe's reach; infected people die like enemies.
            if ((o.compareTag("Enemy") || o.compareTag("Infected")) && !o.name().starts_with("Spider"))
                if (Enemy_Behaviour* enemy = o.get<Enemy_Behaviour>()) enemy->DestroyEnemy(true);
            break;
        case _weaponType::mask:
        case _weaponType::handSanitizer:
        case _weaponType::hazmatSpray:
            break;  // their projectiles act
    }
}

void Weapon_Behaviour::FinishAttack() {
    object().setActive(false);
}

Routine Weapon_Behaviour::FireHazmatParticles() {
    // Ends when the object is switched off, which stops every routine of its components.
    for (;;) {
        fireOne();
        co_await waitSeconds(1.0f / shotsPerSecond);
    }
}

void Weapon_Behaviour::fireOne() {
    if (!projectilePrefab) return;
    SceneObject& o = object();
    engine().instantiate(*projectilePrefab, o.position() + Vec3{currentNozzleXPosition, 0, 0}, o.rotation());
}

}  // namespace booster
