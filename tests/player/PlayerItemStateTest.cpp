// The use-item state with a held item set directly (the pickups come with the inventory).
#include <gtest/gtest.h>

#include "player/PlayerWorld.h"

namespace booster::test {
namespace {

// Watches the use-item state and the held item's active flag side by side, because they can end at
// different moments. The fixture hangs a bare inactive child on the player and sets it as the
// current weapon, so it has no weapon behaviour that could switch it off. Alt acts as the B
// button: its press starts the use, and its release puts the item away even after walking has
// taken over the state.
struct ItemWorld : PlayerWorld {
    explicit ItemWorld(bool withJoystick) {
        if (withJoystick) engine.createObject("Fixed_Joystick").add<Joystick>();
        standardLevel();
        SceneObject& item = engine.createObject("Spray", &player->object());
        item.setTag("Spray");
        item.setActive(false);
        player->currentWeaponObject = Ref<SceneObject>(&item);
        this->item = &item;
    }
    SceneObject* item = nullptr;
};

TEST(PlayerItemState, WithAJoystickTheUseLastsUntilBIsReleased) {
    ItemWorld w(true);
    // The test rests on the player having found the joystick; without one the state would be left
    // in its first frame.
    ASSERT_NE(w.player->joystick.get(), nullptr);
    w.keyDown(Key::Alt);
    w.frames(3);
    EXPECT_EQ(w.player->currentState, &w.player->attackState);
    EXPECT_TRUE(w.item->activeSelf());
    EXPECT_TRUE(w.flag("isAttacking"));
    w.keyUp(Key::Alt);
    w.frames(1);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    EXPECT_FALSE(w.item->activeSelf());
    EXPECT_FALSE(w.flag("isAttacking"));
}

TEST(PlayerItemState, WithoutAJoystickTheStateHandsOverToWalkingAndTheItemStaysOn) {
    ItemWorld w(false);
    w.keyDown(Key::Alt);
    w.frames(1);
    // Entered on the press and left in the same frame's DoState.
    EXPECT_EQ(w.player->currentState, &w.player->walkState);
    EXPECT_TRUE(w.item->activeSelf());
    EXPECT_FALSE(w.flag("isAttacking"));
    // The use state is long gone here, so putting the item away on release cannot depend on it.
    w.keyUp(Key::Alt);
    w.frames(1);
    EXPECT_FALSE(w.item->activeSelf());
}

TEST(PlayerItemState, WalkingEndsTheUseStateButNotTheItem) {
    ItemWorld w(true);
    w.keyDown(Key::Alt);
    w.frames(2);
    ASSERT_EQ(w.player->currentState, &w.player->attackState);
    // Alt stays down, so it is walking and not a release that ends the state.
    w.keyDown(Key::D);
    w.frames(1);
    EXPECT_EQ(w.player->currentState, &w.player->walkState);
    EXPECT_FALSE(w.flag("isAttacking"));
    w.frames(20);
    EXPECT_TRUE(w.item->activeSelf());  // the spray keeps firing while walking
    w.keyUp(Key::Alt);
    w.frames(1);
    EXPECT_FALSE(w.item->activeSelf());
    // D is still held, so the release changes the item but not the state.
    EXPECT_EQ(w.player->currentState, &w.player->walkState);
}

TEST(PlayerItemState, SpacePutsTheItemAwayAndJumps) {
    ItemWorld w(true);
    w.keyDown(Key::Alt);
    w.frames(2);
    ASSERT_TRUE(w.item->activeSelf());
    // Alt is still held here too: the jump itself puts the item away.
    w.keyDown(Key::Space);
    w.frames(1);
    EXPECT_EQ(w.player->currentState, &w.player->jumpState);
    EXPECT_FALSE(w.item->activeSelf());
}

TEST(PlayerItemState, ABReleaseReachesTheStateWhileInputIsOff) {
    ItemWorld w(true);
    w.keyDown(Key::Alt);
    w.frames(2);
    ASSERT_EQ(w.player->currentState, &w.player->attackState);
    w.player->isInputEnabled = false;  // as a pause does
    // Called directly, since the point is what the handler does with input off. The release still
    // gets through and ends the use, while the press that follows is ignored.
    w.player->BButtonUp();
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    EXPECT_FALSE(w.item->activeSelf());
    w.player->BButtonDown();
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
}

}  // namespace
}  // namespace booster::test
