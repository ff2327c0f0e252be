// Signs, trigger zones, kill zones and the level goal, entered by the player through real
// trigger reports.
#include <gtest/gtest.h>

#include <vector>

#include "level/LevelTypes.h"
#include "player/PlayerWorld.h"
#include "world/Door_Behaviour.h"
#include "world/Reset_On_Collision.h"
#include "world/Sign_Behaviour.h"
#include "world/Trigger_Zone_Enable.h"
#include "world/Win_On_Collision.h"

namespace booster::test {
namespace {

// The constructor leaves the player out, so that a test can place its zones and fill in their
// fields first and then call start(). The player begins at x 0, clear of the zones, which stand at
// x 10 and beyond. at() needs the player and must come after start().
struct ZoneGoalWorld : PlayerWorld {
    ZoneGoalWorld() {
        registerLevelTypes(engine.types());
        addBox("Ground", {0, -0.5f}, {60, 1});
        addLevelScreen();
        addTimer();
    }
    void start() {
        addPlayer({0, 0});
        settle();
    }
    // The player put down at x and given a few frames for the reports.
    void at(float x) {
        player->object().setPosition({x, 0.02f, 0});
        // Speed from walking or falling at the last place would otherwise carry the player on from
        // the new one.
        body().setVelocity({0, 0});
        frames(3);
    }
};

TEST(Zones, ASignShowsItsPanelWhileThePlayerStandsInFront) {
    ZoneGoalWorld w;
    SceneObject& panel = w.engine.createObject("Sign_Panel");
    w.addZone("Sign", {10, 1}, {2, 2}).add<Sign_Behaviour>().textCanvas = Ref<SceneObject>(&panel);
    w.start();
    EXPECT_FALSE(panel.activeSelf());
    const bool expected[] = {true, false, true, false};
    // The zone reaches from x 9 to 11, so 10 and 10.5 are inside and 20 and 0 outside. The second
    // visit shows that the sign works more than once.
    const float places[] = {10, 20, 10.5f, 0};
    for (int i = 0; i < 4; ++i) {
        w.at(places[i]);
        EXPECT_EQ(panel.activeSelf(), expected[i]) << "at " << places[i];
    }
}

TEST(Zones, NothingButThePlayerSetsOffAZone) {
    ZoneGoalWorld w;
    SceneObject& panel = w.engine.createObject("Sign_Panel");
    w.addZone("Sign", {10, 1}, {2, 2}).add<Sign_Behaviour>().textCanvas = Ref<SceneObject>(&panel);
    SceneObject& hidden = w.engine.createObject("Secret_Wall");
    auto& trigger = w.addZone("Trigger", {20, 1}, {2, 2}).add<Trigger_Zone_Enable>();
    trigger.objectToEnable = Ref<SceneObject>(&hidden);
    w.addZone("Pit", {30, 1}, {2, 2}).add<Reset_On_Collision>();
    SceneObject& gui = w.engine.createObject("Gameplay_GUI");
    SceneObject& transition = w.engine.createObject("Level_Complete");
    transition.setActive(false);
    w.addZone("Goal", {40, 1}, {2, 2}).add<Win_On_Collision>().levelCompleteTransitionObject =
        Ref<SceneObject>(&transition);
    w.start();
    // The counter is static and can carry a value over from an earlier test, so it is compared
    // with what it holds now and not with a fixed number.
    const int deaths = Level_Timer::deathsUntilNextAd;

    // An enemy falls through each zone and comes to rest inside it.
    std::vector<SceneObject*> enemies;
    // One enemy for each zone: the sign at 10, the trigger at 20, the pit at 30 and the goal at
    // 40. Each has a body and a collider, so it is the kind of object a zone could react to.
    for (float x : {10.f, 20.f, 30.f, 40.f}) {
        SceneObject& e = w.engine.createObject("Enemy");
        e.setTag("Enemy");
        e.setLayer(std::string_view("Enemy"));
        e.setPosition({x, 1.5f, 0});
        e.add<Body>();
        e.add<BoxCollider>().setSize({0.5f, 0.5f});
        enemies.push_back(&e);
    }
    w.seconds(1);
    // Without this check the expectations below would also pass if no enemy had come to rest in
    // its zone.
    for (SceneObject* e : enemies) ASSERT_LT(e->position().y, 1) << "the enemy did not fall in";
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(trigger.hasActivated);
    EXPECT_FALSE(hidden.activeSelf());
    // Both the kill zone and the goal can take input away from the player, so this line covers the
    // two of them; the counter and the two screens below tell them apart.
    EXPECT_TRUE(w.player->isInputEnabled);
    EXPECT_EQ(Level_Timer::deathsUntilNextAd, deaths);
    EXPECT_TRUE(gui.activeSelf());
    EXPECT_FALSE(transition.activeSelf());
}

TEST(Zones, ATriggerZoneFiresOnceForThePlayerOnly) {
    ZoneGoalWorld w;
    SceneObject& hidden = w.engine.createObject("Secret_Wall");
    SceneObject& doorObject = w.engine.createObject("Door");
    doorObject.setPosition({14, 0, 0});
    Door_Behaviour& door = doorObject.add<Door_Behaviour>();
    // The door starts disabled, so its opening later can be put down to the zone.
    door.setEnabled(false);
    auto& zone = w.addZone("Trigger", {10, 1}, {2, 2}).add<Trigger_Zone_Enable>();
    zone.objectToEnable = Ref<SceneObject>(&hidden);
    zone.behaviourToEnable = Ref<Component>(&door);
    w.start();
    EXPECT_FALSE(hidden.activeSelf());  // switched off at start
    EXPECT_FALSE(zone.hasActivated);

    w.at(10);
    EXPECT_TRUE(zone.hasActivated);
    EXPECT_TRUE(hidden.activeSelf());
    EXPECT_TRUE(door.enabled());
    // A second of running shows that the door really works once enabled: it climbs from 0 to about
    // 0.4.
    w.seconds(1);
    EXPECT_NEAR(doorObject.position().y, 0.4f, 0.021f);  // the enabled door opened

    // Leaving does nothing; coming back does not fire again.
    hidden.setActive(false);
    w.at(20);
    // The object was switched off by hand above, so a second firing would show by switching it on
    // again.
    w.at(10);
    EXPECT_FALSE(hidden.activeSelf());
}

TEST(Zones, ATriggerZoneCanSwitchOneObjectOffAsItSwitchesAnotherOn) {
    ZoneGoalWorld w;
    SceneObject& levelMusic = w.engine.createObject("World");
    SceneObject& bossMusic = w.engine.createObject("Boss_Music");
    auto& zone = w.addZone("Trigger", {10, 1}, {2, 2}).add<Trigger_Zone_Enable>();
    zone.objectToEnable = Ref<SceneObject>(&bossMusic);
    // The two fields are independent: the object to enable is switched off at the start, while the
    // one to disable is left as it was until the player enters.
    zone.objectToDisable = Ref<SceneObject>(&levelMusic);
    w.start();
    EXPECT_TRUE(levelMusic.activeSelf());  // only the one to switch on starts off
    EXPECT_FALSE(bossMusic.activeSelf());
    w.at(10);
    EXPECT_FALSE(levelMusic.activeSelf());
    EXPECT_TRUE(bossMusic.activeSelf());
}

TEST(Zones, AKillZoneHidesItsSpriteAndKillsThePlayer) {
    ZoneGoalWorld w;
    SceneObject& zoneObject = w.addZone("Pit", {10, 1}, {2, 2});
    // The sprite is added before start(), so it is there when the zone's start looks for one to
    // hide.
    SpriteRenderer& sprite = zoneObject.add<SpriteRenderer>();
    zoneObject.add<Reset_On_Collision>();
    w.start();
    EXPECT_FALSE(sprite.enabled());  // shown in the editor only
    const int before = Level_Timer::deathsUntilNextAd;
    w.at(10);
    EXPECT_FALSE(w.player->isInputEnabled);
    // The player stays in the pit for three frames, yet the counter drops by exactly one: one
    // entry is one death.
    EXPECT_EQ(Level_Timer::deathsUntilNextAd, before - 1);
    EXPECT_FALSE(Level_Timer::instance()->shouldFadeIn);
}

TEST(Zones, TheGoalEndsTheLevelWithOrWithoutThePlayerStayingActive) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keepPlayerActive" : "player deactivated");
        ZoneGoalWorld w;
        SceneObject& gui = w.engine.createObject("Gameplay_GUI");
        SceneObject& transition = w.engine.createObject("Level_Complete");
        // The transition starts switched off, so finding it active later shows that the goal did
        // it.
        transition.setActive(false);
        auto& goal = w.addZone("Goal", {10, 1}, {1, 2}).add<Win_On_Collision>();
        goal.keepPlayerActive = keep;
        goal.levelCompleteTransitionObject = Ref<SceneObject>(&transition);
        w.start();
        // The test never sets this field; the goal finds the object itself, so the GUI has to
        // exist before start().
        EXPECT_EQ(goal.gameplayGUIObject.get(), &gui);
        // Input must be on beforehand, or the check for the player being deactivated would pass
        // without the goal doing anything.
        ASSERT_TRUE(w.player->isInputEnabled);

        w.at(10);
        EXPECT_FALSE(gui.activeSelf());
        EXPECT_TRUE(transition.activeSelf());
        EXPECT_EQ(w.player->isInputEnabled, keep);
        // With the player kept active it still walks away from the goal.
        w.keyDown(Key::RightArrow);
        // The same half second of holding the key serves both cases: a player kept active must get
        // more than 1.5 units from x 10, and a deactivated one must stay within 0.05 of it.
        w.seconds(0.5);
        w.keyUp(Key::RightArrow);
        if (keep) {
            EXPECT_GT(w.player->object().position().x, 11.5f);
        } else {
            EXPECT_NEAR(w.player->object().position().x, 10, 0.05f);
        }
    }
}

}  // namespace
}  // namespace booster::test
