// The player template's held items: one object per item tag, each of its kind, and the melee
// swings that put themselves away through their animation.
#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "player/PlayerWorld.h"
#include "player/Weapon_Behaviour.h"

namespace booster::test {
namespace {

// Puts a player instantiated from the "Player" template into a small level and checks its item
// objects, first at rest and then in use. The constructor creates the joystick, ground, level
// screen and timer before the player, then stores the player's component in the inherited pointer
// and lets the world settle. The melee test adds an item by tag, holds Alt and counts frames until
// the item switches itself off.
struct TemplatePlayerWorld : PlayerWorld {
    TemplatePlayerWorld() {
        engine.createObject("Fixed_Joystick").add<Joystick>();
        addBox("Ground", {0, -0.5f}, {20, 1});
        addLevelScreen();
        addTimer();
        SceneObject& o = engine.instantiate(*engine.assets().get<Template>("Player"), Vec3{0, 0.1f, 0});
        player = o.get<Player_Base_Class>();
        settle();
    }
};

TEST(ItemTemplate, ThePlayerCarriesOneInactiveObjectPerItemTagOfItsKind) {
    TemplatePlayerWorld w;
    const struct {
        const char* tag;
        _weaponType kind;
    } expected[] = {{"Axe", _weaponType::pickAxe},
                    {"Syringe", _weaponType::syringe},
                    {"Mask", _weaponType::mask},
                    {"Spray", _weaponType::handSanitizer},
                    {"Flamethrower", _weaponType::hazmatSpray}};
    // The loop indexes both lists with the same i, so a shorter weapon list must stop the test
    // here. The order of the items is checked along with their number.
    ASSERT_EQ(w.player->weaponGameObject.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SceneObject* o = w.player->weaponGameObject[i].get();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), expected[i].tag);
        EXPECT_EQ(o->parent(), &w.player->object());
        EXPECT_FALSE(o->activeSelf());
        auto* weapon = o->get<Weapon_Behaviour>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->weaponType, expected[i].kind);
    }
}

TEST(ItemTemplate, EachMeleeSwingEndsItselfEveryTime) {
    for (const char* tag : {"Axe", "Syringe"}) {
        SCOPED_TRACE(tag);
        TemplatePlayerWorld w;
        w.player->AddToInventory(tag);
        SceneObject* item = w.player->currentWeaponObject.get();
        ASSERT_NE(item, nullptr);
        // The second swing shows that an item which put itself away can be taken out again.
        for (int swing = 0; swing < 2; ++swing) {
            w.keyDown(Key::Alt);  // held: the swing ends by itself (a release would cut it short)
            w.frames(1);
            ASSERT_TRUE(item->activeSelf());
            int frames = 0;
            // The limit of 100 frames keeps a swing that never ends from hanging the test; the
            // check after the loop then reports it.
            while (item->activeSelf() && frames < 100) {
                w.frames(1);
                ++frames;
            }
            EXPECT_FALSE(item->activeSelf()) << "swing " << swing;
            EXPECT_GT(frames, 3);
            w.keyUp(Key::Alt);
            w.frames(2);
            EXPECT_EQ(w.player->currentState, &w.player->staticState);
        }
    }
}

}  // namespace
}  // namespace booster::test
