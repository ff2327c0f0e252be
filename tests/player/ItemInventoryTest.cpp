// What each pickup tag gives the player, and which object becomes the held item.
#include <gtest/gtest.h>

#include "player/ItemWorld.h"

namespace booster::test {
namespace {

struct HeldItemCase {
    const char* tag;
    const char* expected;  // name of the held item afterwards; "" for none
};

TEST(ItemInventory, TheTagAloneSelectsTheHeldItemByExactComparison) {
    const HeldItemCase cases[] = {
        {"Axe", "Axe"},     {"Syringe", "Syringe"},           {"Mask", "Mask"},
        {"Spray", "Spray"}, {"Flamethrower", "Flamethrower"}, {"axe", ""},  // case-sensitive
        {"Vaccine", ""},                                                    // not an item
        {"Crowbar", ""},                                                    // not a tag at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ItemWorld w;
        w.addItem("Axe", _weaponType::pickAxe);
        w.addItem("Syringe", _weaponType::syringe);
        w.addItem("Mask", _weaponType::mask);
        w.addItem("Spray", _weaponType::handSanitizer);
        w.addItem("Flamethrower", _weaponType::hazmatSpray);
        w.player->AddToInventory(c.tag);
        SceneObject* held = w.player->currentWeaponObject.get();
        EXPECT_EQ(held ? held->name() : std::string(), c.expected);
        if (held) {
            EXPECT_FALSE(held->activeSelf());  // picked up, not used
        }
    }
}

TEST(ItemInventory, TheFirstMatchingObjectWinsAndAMissingOneKeepsTheOldItem) {
    ItemWorld w;
    SceneObject& first = w.addItem("Axe", _weaponType::pickAxe).object();
    w.addItem("Axe", _weaponType::pickAxe);  // a second object with the same tag is never chosen
    w.player->AddToInventory("Axe");
    EXPECT_EQ(w.player->currentWeaponObject.get(), &first);
    w.player->AddToInventory("Axe");
    EXPECT_EQ(w.player->currentWeaponObject.get(), &first);
    // The level has no mask object: the pickup is spent and the axe stays in hand.
    w.player->AddToInventory("Mask");
    EXPECT_EQ(w.player->currentWeaponObject.get(), &first);
}

TEST(ItemInventory, VaccinesCountOneEach) {
    ItemWorld w;
    for (int n = 0; n < 3; ++n) w.player->AddToInventory("Vaccine");
    EXPECT_EQ(w.player->vaccinesCollected, 3);
    EXPECT_EQ(w.player->peopleVaccinated, 0);
}

TEST(ItemInventory, HealthRefillsTheBarAndStopsItsWarning) {
    ItemWorld w;
    w.store->setInt("isHealthRefillAvailable", 1);
    w.player->PublicDamagePlayer(60);
    ASSERT_FLOAT_EQ(w.player->health, 40);
    ASSERT_TRUE(w.healthBarAnimator->getBool("isHealthLow"));
    w.player->AddToInventory("Health");
    EXPECT_FLOAT_EQ(w.player->health, 100);
    EXPECT_FLOAT_EQ(w.healthBarFill->fillAmount(), 1);
    EXPECT_FALSE(w.healthBarAnimator->getBool("isHealthLow"));
}

TEST(ItemInventory, TheDrysuitOnlySetsItsAnimationFlag) {
    ItemWorld w;
    w.player->AddToInventory("Drysuit");
    EXPECT_TRUE(w.flag("hasDrysuit"));
    EXPECT_FALSE(w.player->hasHazmatSuit);
    EXPECT_EQ(w.player->currentWeaponObject.get(), nullptr);
}

TEST(ItemInventory, TheHazmatSuitEndsTheUseOfAnItemButLeavesTheItemOn) {
    ItemWorld w;
    w.addItem("Flamethrower", _weaponType::hazmatSpray);
    w.player->AddToInventory("Flamethrower");
    w.pressB();
    ASSERT_EQ(w.player->currentState, &w.player->attackState);
    SceneObject* spray = w.player->currentWeaponObject.get();

    w.player->AddToInventory("Hazmat");
    EXPECT_TRUE(w.player->hasHazmatSuit);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    EXPECT_FALSE(w.flag("isAttacking"));
    EXPECT_TRUE(spray->activeSelf());
    Animator* animator = w.player->object().get<Animator>();
    EXPECT_EQ(animator->controller, w.engine.assets().get<AnimatorController>("Hazmat_AnimationController"));
}

// B release and the jump key reach only the held item, so the old spray goes on firing.
TEST(ItemInventory, ANewItemPickedUpWhileASprayIsInUseLeavesTheSprayFiring) {
    ItemWorld w;
    Weapon_Behaviour& spray = w.addItem("Flamethrower", _weaponType::hazmatSpray);
    spray.shotsPerSecond = 10;
    w.addItem("Axe", _weaponType::pickAxe);
    w.player->AddToInventory("Flamethrower");
    w.pressB();
    w.player->AddToInventory("Axe");
    w.frames(1);
    // The new item's object is off, so the use-item state gives up at once.
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    w.releaseB();
    EXPECT_TRUE(spray.object().activeSelf());
    const std::size_t before = w.shots().size();
    w.seconds(0.5);
    EXPECT_GT(w.shots().size(), before);
}

}  // namespace
}  // namespace booster::test
