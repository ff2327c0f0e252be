// The held items at work: bursts, the continuous spray, the side the item sits on, the melee
// swing that outlives a B release, and what the pick axe and the syringe do to what they touch.
#include <gtest/gtest.h>

#include "enemies/Enemy_Behaviour.h"
#include "enemies/NPC_Behaviour.h"
#include "player/ItemWorld.h"

namespace booster::test {
namespace {

struct BurstCase {
    _weaponType kind;
    float count;
    std::size_t expected;
};

TEST(ItemWeapon, ABurstThrowsTheCountRoundedUpOncePerActivation) {
    const BurstCase cases[] = {
        {_weaponType::mask, 3, 3},          {_weaponType::mask, 2.5f, 3},          {_weaponType::mask, 0, 0},
        {_weaponType::handSanitizer, 4, 4}, {_weaponType::handSanitizer, 0.2f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ItemWorld w;
        w.addItem("Mask", c.kind).oneShotProjectileCount = c.count;
        w.player->AddToInventory("Mask");
        w.pressB();
        EXPECT_EQ(w.shots().size(), c.expected);
        w.frames(20);  // holding B does not repeat the burst
        EXPECT_EQ(w.shots().size(), c.expected);
        w.releaseB();
        w.pressB();  // released and pressed again: a second burst
        EXPECT_EQ(w.shots().size(), 2 * c.expected);
    }
}

TEST(ItemWeapon, TheItemAndItsNozzleFollowTheSideThePlayerFaces) {
    ItemWorld w;
    Weapon_Behaviour& mask = w.addItem("Mask", _weaponType::mask, 0.8f);
    mask.particleNozzleXOffset = 0.5f;
    w.player->AddToInventory("Mask");
    w.pressB();
    w.releaseB();

    w.keyDown(Key::A);  // face left
    w.frames(3);
    w.keyUp(Key::A);
    w.frames(2);
    ASSERT_TRUE(w.player->isSpriteFlipped);
    for (SceneObject* s : w.shots()) w.engine.remove(*s);
    w.frames(1);

    // The item was put away facing right and is taken out facing left.
    w.pressB();
    EXPECT_FLOAT_EQ(mask.offsetPositionX, 0.8f);
    EXPECT_FLOAT_EQ(mask.currentNozzleXPosition, -0.5f);
    EXPECT_FLOAT_EQ(mask.object().localPosition().x, -0.8f);
    EXPECT_FLOAT_EQ(mask.object().localPosition().y, 0.1f);
    EXPECT_TRUE(mask.object().get<SpriteRenderer>()->flipX);
    auto shots = w.shots();
    ASSERT_EQ(shots.size(), 1u);
    const Vec3 item = mask.object().position();
    EXPECT_NEAR(shots[0]->position().x, item.x - 0.5f, 1e-4);
    EXPECT_NEAR(shots[0]->position().y, item.y, 1e-4);
    EXPECT_LT(item.x, w.player->object().position().x);
}

TEST(ItemWeapon, TheSprayFiresAtOnceThenAtItsRateUntilSwitchedOff) {
    ItemWorld w;
    Weapon_Behaviour& spray = w.addItem("Flamethrower", _weaponType::hazmatSpray);
    spray.shotsPerSecond = 5;
    w.player->AddToInventory("Flamethrower");
    w.keyDown(Key::Alt);
    w.frames(1);
    EXPECT_EQ(w.shots().size(), 1u);
    w.seconds(1.0);  // one more every 0.2 s
    EXPECT_NEAR(static_cast<double>(w.shots().size()), 6.0, 1.0);
    w.releaseB();
    EXPECT_FALSE(spray.object().activeSelf());
    const std::size_t stopped = w.shots().size();
    w.seconds(1.0);
    EXPECT_EQ(w.shots().size(), stopped);
}

TEST(ItemWeapon, ThePauseHoldsTheSpray) {
    ItemWorld w;
    w.addItem("Flamethrower", _weaponType::hazmatSpray).shotsPerSecond = 5;
    w.player->AddToInventory("Flamethrower");
    w.pressB();
    w.engine.setTimeScale(0);
    const std::size_t before = w.shots().size();
    w.seconds(1.0);
    EXPECT_EQ(w.shots().size(), before);
}

TEST(ItemWeapon, AMeleeSwingOutlivesTheBReleaseUntilFinishAttack) {
    ItemWorld w;
    Weapon_Behaviour& axe = w.addItem("Axe", _weaponType::pickAxe);
    w.player->AddToInventory("Axe");
    w.pressB();
    w.frames(1);
    ASSERT_TRUE(axe.isMeeleeWeapon);
    ASSERT_EQ(w.player->currentState, &w.player->attackState);
    EXPECT_EQ(w.player->attackState.currentWeaponScript.get(), &axe);

    // The release reaches the state, which leaves a melee item alone; the controller's own
    // release has already put the item away, and the next frame returns to standing.
    w.keyUp(Key::Alt);
    w.frames(1);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);

    // A release while input is off (paused) reaches only the state: the swing goes on.
    w.pressB();
    w.player->isInputEnabled = false;
    w.player->BButtonUp();
    EXPECT_TRUE(axe.object().activeSelf());
    EXPECT_EQ(w.player->currentState, &w.player->attackState);
    w.player->isInputEnabled = true;
    axe.FinishAttack();  // as the swing animation does at its end
    EXPECT_FALSE(axe.object().activeSelf());
    w.frames(1);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    EXPECT_FALSE(w.flag("isAttacking"));
}

TEST(ItemWeapon, FinishAttackAlsoStopsASpray) {
    ItemWorld w;
    Weapon_Behaviour& spray = w.addItem("Flamethrower", _weaponType::hazmatSpray);
    spray.shotsPerSecond = 10;
    w.player->AddToInventory("Flamethrower");
    w.pressB();
    spray.FinishAttack();
    const std::size_t stopped = w.shots().size();
    w.seconds(0.5);
    EXPECT_EQ(w.shots().size(), stopped);
}

// A person with a cure that counts itself, as the infected people's behaviour does.
struct Target {
    const char* name;
    const char* tag;
    bool enemyBehaviour;
    bool person;
};

// A target standing in the item's reach in front of the player, clear of the player's body.
SceneObject& addTarget(ItemWorld& w, const Target& t) {
    SceneObject& o = w.addBox(t.name, {1.0f, 0.7f}, {0.3f, 0.8f}, "Enemy", t.tag);
    if (t.enemyBehaviour) o.add<Enemy_Behaviour>().moveSpeed = 0;
    if (t.person) o.add<NPC_Behaviour>();  // healthy: no sneezing
    return o;
}

struct HitCase {
    Target target;
    _weaponType kind;
    bool killed;
    int vaccinations;
};

TEST(ItemWeapon, ThePickAxeKillsEnemiesAndTheSyringeCuresPeople) {
    const HitCase cases[] = {
        {{"Germ", "Enemy", true, false}, _weaponType::pickAxe, true, 0},
        {{"Person", "Infected", true, true}, _weaponType::pickAxe, true, 0},  // killed, not cured
        {{"Spider_1", "Enemy", true, false}, _weaponType::pickAxe, false, 0},
        {{"Friend", "NPC", true, true}, _weaponType::pickAxe, false, 0},
        {{"Statue", "Enemy", false, false}, _weaponType::pickAxe, false, 0},  // nothing to destroy
        {{"Person", "Infected", true, true}, _weaponType::syringe, false, 1},
        {{"Friend", "NPC", true, true}, _weaponType::syringe, false, 1},  // the person decides
        {{"Germ", "Enemy", true, true}, _weaponType::syringe, false, 0},
        {{"Dummy", "Infected", false, false}, _weaponType::syringe, false, 0},
        {{"Germ", "Enemy", true, false}, _weaponType::mask, false, 0},  // its shots act
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target.name) + " " + c.target.tag + " " + std::to_string(int(c.kind)));
        ItemWorld w;
        const char* tag = c.kind == _weaponType::syringe ? "Syringe"
                          : c.kind == _weaponType::mask  ? "Mask"
                                                         : "Axe";
        Weapon_Behaviour& item = w.addItem(tag, c.kind);
        if (c.kind == _weaponType::mask) {
            auto& zone = item.object().add<BoxCollider>();
            zone.setSize({0.6f, 0.8f});
            zone.setTrigger(true);
        }
        SceneObject& target = addTarget(w, c.target);
        w.frames(2);
        w.player->AddToInventory(tag);
        w.pressB();
        w.frames(2);
        auto* enemy = target.get<Enemy_Behaviour>();
        if (enemy) {
            EXPECT_EQ(!enemy->isAlive, c.killed);
        }
        // The person counts a cure in the player's tally itself.
        EXPECT_EQ(w.player->peopleVaccinated, c.vaccinations);
    }
}

}  // namespace
}  // namespace booster::test
