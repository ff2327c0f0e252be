// Spawners starting near the player, their interval and limit, and timed removal.
#include <gtest/gtest.h>

#include "world/Destroy_After_Time.h"
#include "world/Make_Spawner.h"
#include "world/MotionWorld.h"

namespace booster::test {
namespace {

// A bare "Player" object is all a spawner looks for.
struct SpawnerWorld : MotionWorld {
    SpawnerWorld() {
        player = &engine.createObject("Player");
        // The copies have a name and no components, so they do nothing by themselves and can
        // simply be counted.
        copy = motionTemplate(engine, {{"name", "Copy"}, {"components", nlohmann::json::array()}}, "Copy");
    }
    // The player stands at the origin unless a test moves it, so a spawner added at {0, 0} is in
    // range at once. The turn of 15 degrees and the offset of one unit up make a copy's place and
    // rotation differ from the defaults. The fields are set before the first frame runs, and
    // spawnLimit is left for the test to choose.
    Make_Spawner& addSpawner(Vec2 at, float distance = 5) {
        SceneObject& o = engine.createObject("Spawner");
        o.setPosition({at, 0});
        o.setRotation(15);
        auto& s = o.add<Make_Spawner>();
        s.activeDistance = distance;
        s.prefabToSpawn = copy;
        s.secondsBetweenSpawns = 2;
        s.spawnPositionOffset = {0, 1};
        return s;
    }
    SceneObject* player;
    TemplateRef copy;
};

TEST(Spawner, StartsOnlyWhenThePlayerIsStrictlyCloserThanTheDistance) {
    struct Case {
        Vec2 playerAt;
        bool starts;
    };
    // With a distance of 5, {3, 4} lies exactly on the limit and must not start it, while {3,
    // 3.99} is about 4.99 away and must.
    const Case cases[] = {{{5, 0}, false}, {{4.99f, 0}, true}, {{3, 4}, false}, {{3, 3.99f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerAt.x << ", " << c.playerAt.y);
        SpawnerWorld w;
        // A z of 7 is more than the active distance by itself, so if depth were counted the two
        // starting cases would fail.
        w.player->setPosition({c.playerAt, 7});  // z plays no part
        Make_Spawner& s = w.addSpawner({0, 0});
        // Three frames are far less than the 2 s interval, so a started spawner has made exactly
        // one copy.
        w.frames(3);
        EXPECT_EQ(s.isActive, c.starts);
        EXPECT_EQ(w.count("Copy"), c.starts ? 1 : 0);
    }
}

TEST(Spawner, MakesCopiesAtEachIntervalUpToItsLimitAtItsOffsetAndRotation) {
    SpawnerWorld w;
    w.player->setPosition({20, 0, 0});
    Make_Spawner& s = w.addSpawner({1, 2});
    s.spawnLimit = 3;
    w.frames(3);
    EXPECT_EQ(w.count("Copy"), 0);
    w.player->setPosition({2, 2, 0});
    w.frames(1);  // the first copy in the frame the player comes in range
    ASSERT_EQ(w.count("Copy"), 1);
    SceneObject* first = w.engine.find("Copy");
    // Spawner {1, 2} plus offset {0, 1} gives (1, 3). The offset is not turned with the spawner:
    // turned by 15 degrees it would move x off 1 by about 0.26.
    EXPECT_EQ(first->position(), Vec3(1, 3, 0));
    EXPECT_FLOAT_EQ(first->rotation(), 15);
    w.player->setPosition({50, 0, 0});  // once started it no longer looks at the player
    // The checks sit on both sides of the interval: 1.9 s is just short of the second copy, 2.1 s
    // just past it, and 4.1 s just past the third.
    w.seconds(1.9);
    EXPECT_EQ(w.count("Copy"), 1);
    w.seconds(0.2);
    EXPECT_EQ(w.count("Copy"), 2);
    w.seconds(2);
    EXPECT_EQ(w.count("Copy"), 3);
    // Ten seconds would be time for about five more copies, so the count stays at 3 because of the
    // limit.
    w.seconds(10);
    EXPECT_EQ(w.count("Copy"), 3);
    EXPECT_EQ(s.spawnCount, 3);
    EXPECT_TRUE(s.isActive);
}

TEST(Spawner, ANewIntervalAppliesFromTheNextWait) {
    SpawnerWorld w;
    Make_Spawner& s = w.addSpawner({0, 0});
    w.frames(1);
    ASSERT_EQ(w.count("Copy"), 1);
    w.seconds(0.5);
    s.secondsBetweenSpawns = 0.5f;  // the running 2 s wait is not shortened
    // This makes 1.9 s since the first copy, still inside the old wait. The second copy comes at 2
    // s, and the new 0.5 s wait brings the third at about 2.5 s.
    w.seconds(1.4);
    EXPECT_EQ(w.count("Copy"), 1);
    w.seconds(0.2);
    EXPECT_EQ(w.count("Copy"), 2);
    w.seconds(0.5);
    EXPECT_EQ(w.count("Copy"), 3);
}

TEST(Spawner, SwitchedOffAndOnItWaitsForThePlayerAgainAndKeepsItsCount) {
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object switched off" : "component switched off");
        SpawnerWorld w;
        Make_Spawner& s = w.addSpawner({0, 0});
        s.spawnLimit = 3;
        w.frames(1);
        w.seconds(2.1);
        ASSERT_EQ(s.spawnCount, 2);
        auto setOn = [&](bool on) {
            if (wholeObject)
                s.object().setActive(on);
            else
                s.setEnabled(on);
        };
        setOn(false);
        EXPECT_FALSE(s.isActive);
        w.seconds(5);
        EXPECT_EQ(w.count("Copy"), 2);
        // The player leaves before the spawner is switched on again; otherwise it would start at
        // once and the renewed wait would not show.
        w.player->setPosition({30, 0, 0});
        setOn(true);
        w.seconds(1);
        EXPECT_FALSE(s.isActive);
        w.player->setPosition({0, 0, 0});
        // The third copy comes in the frame the player is back in range, without waiting out an
        // interval, and with the two made before it reaches the limit of 3.
        w.frames(1);
        EXPECT_EQ(w.count("Copy"), 3);
        w.seconds(5);
        EXPECT_EQ(w.count("Copy"), 3);  // the limit holds across the restart
    }
}

TEST(Spawner, ALimitOfZeroMeansAThousandAndASoundPlaysAtEachSpawn) {
    SpawnerWorld w;
    Make_Spawner& s = w.addSpawner({0, 0});
    auto& sound = w.engine.createObject("SpawnSound", &s.object()).add<AudioSource>();
    sound.setClip(w.engine.assets().get<AudioClip>("Pickup"));
    s.spawnSound = Ref<AudioSource>(&sound);
    s.secondsBetweenSpawns = 0;
    w.frames(1);
    // The component writes the replacement into its own field, so the limit reads 1000 after the
    // start.
    EXPECT_EQ(s.spawnLimit, 1000);
    EXPECT_TRUE(sound.isPlaying());
    // With no wait between copies, 1100 frames leave room to go past 1000 if the limit did not
    // hold.
    w.frames(1100);
    EXPECT_EQ(w.count("Copy"), 1000);
}

TEST(Spawner, CopiesOutliveTheirSpawner) {
    SpawnerWorld w;
    Make_Spawner& s = w.addSpawner({0, 0});
    w.frames(1);
    // After this the reference s must not be used; the test goes on by counting names.
    w.engine.remove(s.object());
    w.frames(2);
    EXPECT_EQ(w.count("Copy"), 1);
}

TEST(DestroyAfterTime, RemovesItsObjectAfterTheDelayOfScaledTime) {
    MotionWorld w;
    SceneObject& o = w.engine.createObject("Short");
    o.add<Destroy_After_Time>();  // default 2 s
    // The Ref tests false once the object is gone, where the plain reference would dangle.
    Ref<SceneObject> ref(&o);
    w.frames(1);  // its start
    w.seconds(1.9);
    EXPECT_TRUE(ref);
    w.engine.setTimeScale(0);
    // At time scale 0 these ten seconds add nothing to the 1.9 s already counted. The 0.2 s after
    // it take the total to 2.1 s, past the delay.
    w.seconds(10);
    EXPECT_TRUE(ref);
    w.engine.setTimeScale(1);
    w.seconds(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace booster::test
