// People: the sneezes of an infected person (pause, stop, droplets, end by the animation) and the
// cures by vaccine and mask, each counted once.
#include <gtest/gtest.h>

#include "enemies/InfectionWorld.h"

namespace booster::test {
namespace {

// Reads the flag on the animator, not a field of the person, so the tests see a sneeze begin and
// end as its controller does. The object must have an Animator, as one from addPerson does.
bool sneezing(NPC_Behaviour& n) {
    return n.object().get<Animator>()->getBool("isSneezing");
}

// The setup's default randomization of 1 s spreads the 4 s pause both ways, from 4 - 1 = 3 to 4 +
// 1 = 5.
TEST(Person, SneezesAfterPausesBetweenThreeAndFiveSecondsAndWalksOnAfterTheAnimation) {
    InfectionWorld w;
    w.standardLevel();
    NPC_Behaviour& n = w.addPerson({4, 0.4f}, {.secondsBetweenSneeze = 4, .sneezeParticleCount = 0});
    Enemy_Behaviour& walk = *n.object().get<Enemy_Behaviour>();
    std::vector<double> sneezes;
    double t = 0;
    bool was = false;
    // Eight sneezes hold seven pauses of at most 5 s, 35 s in all, so the 60 s limit ends the loop
    // only when the sneezes stop coming, and the size check below then reports it.
    while (sneezes.size() < 8 && t < 60) {
        w.frames(1);
        t += InfectionWorld::kDt;
        // The flag stays up for as long as the animation runs, so only its rise is recorded;
        // without `was`, one sneeze would be counted again on each frame it lasts.
        if (sneezing(n) && !was) {
            sneezes.push_back(t);
            EXPECT_FALSE(walk.enabled()) << "stops walking while it sneezes";
            // The body has no gravity and no friction, so it would glide on at its last speed if
            // the sneeze disabled the walking without also stopping the body.
            EXPECT_NEAR(EnemyWorld::bodyOf(walk).velocity().x, 0, 1e-4f);
            EXPECT_TRUE(n.sneezeSound->isPlaying());
        }
        was = sneezing(n);
    }
    ASSERT_EQ(sneezes.size(), 8u);
    double shortest = 99, longest = 0;
    // Starts at 1 because the time before the first sneeze is measured from the start of the
    // world, not from another sneeze.
    for (std::size_t i = 1; i < sneezes.size(); ++i) {
        const double pause = sneezes[i] - sneezes[i - 1];
        shortest = std::min(shortest, pause);
        longest = std::max(longest, pause);
    }
    // A sneeze is noticed only at the end of a frame of 0.02 s, so the measured pauses may be off
    // by a frame or so; 0.05 s allows for that at both ends.
    EXPECT_GE(shortest, 3 - 0.05);
    EXPECT_LE(longest, 5 + 0.05);
    EXPECT_GT(longest - shortest, 0.1) << "the pauses vary";

    // A second after the last sneeze its animation's end event has let it walk on, well before
    // the next.
    w.seconds(1);
    EXPECT_FALSE(sneezing(n));
    EXPECT_TRUE(walk.enabled());
}

// A count of 2.5 gives 3 droplets. The last case faces left but does not follow the flip, so its
// droplets still fly right. With a count of 0 the side is never compared.
TEST(Person, ParticlesPerSneezeRoundUpAndFlyTheWayThePersonFaces) {
    const struct {
        float count;
        std::size_t expected;
        float walkSpeed;  // its sign is the facing
        bool followPlayerFlip;
        float expectedSide;
    } cases[] = {{2.5f, 3, 1, true, 1}, {0, 0, 1, true, 0}, {1, 1, -1, true, -1}, {2, 2, -1, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", speed " << c.walkSpeed);
        InfectionWorld w;
        Player_Base_Class& p = w.standardLevel();
        p.isSpriteFlipped = c.walkSpeed > 0;  // the player faces the other way: it must not matter
        nlohmann::json fields = {{"particleType", "sneeze"},
                                 {"lifetimeInSeconds", 5},
                                 {"followPlayerFlip", c.followPlayerFlip},
                                 {"initialSpeed", {1, 0}}};
        // Without randomization the sneeze comes about 1 s in, or 50 frames, well inside the 100
        // that the loop below waits.
        NPC_Behaviour& n = w.addPerson({4, 0.4f}, {.secondsBetweenSneeze = 1,
                                                   .secondsOfRandomization = 0,
                                                   .sneezeParticleCount = c.count,
                                                   .walkSpeed = c.walkSpeed,
                                                   .particleJson = fields.dump()});
        for (int f = 0; f < 100 && !sneezing(n); ++f) w.frames(1);
        ASSERT_TRUE(sneezing(n)) << "sneezes even with no particles";
        // A droplet works out its throw in its first frame; until then its initialSpeed is still
        // the template's {1, 0}, whatever way the person faces.
        w.frames(1);
        auto ps = w.particles();
        EXPECT_EQ(ps.size(), c.expected);
        for (auto* particle : ps) EXPECT_FLOAT_EQ(sign(particle->initialSpeed.x), c.expectedSide);
    }
}

// With a wind-up the person stops, takes the pose and is heard first; the droplets follow when it
// ends, and a cure during the wind-up means none fly.
TEST(Person, AWindUpWarnsBeforeTheDropletsAndACureInItStopsThem) {
    // The run without a cure is the control: it shows that three droplets would have flown at the
    // very moment the cured run finds none.
    for (bool curedInWindUp : {false, true}) {
        SCOPED_TRACE(curedInWindUp ? "cured in the wind-up" : "sneezes");
        InfectionWorld w;
        w.standardLevel();
        NPC_Behaviour& n = w.addPerson(
            {4, 0.4f}, {.secondsBetweenSneeze = 1, .secondsOfRandomization = 0, .sneezeParticleCount = 3});
        n.sneezeWindUpSeconds = 0.5f;
        for (int f = 0; f < 100 && !sneezing(n); ++f) w.frames(1);
        ASSERT_TRUE(sneezing(n));
        EXPECT_FALSE(n.object().get<Enemy_Behaviour>()->enabled()) << "stands still to warn";
        EXPECT_TRUE(n.sneezeSound->isPlaying());
        w.frames(20);  // 0.4 s
        EXPECT_TRUE(w.particles().empty()) << "no droplets during the wind-up";
        if (curedInWindUp) {
            EXPECT_TRUE(n.Vaccinate());
        }
        // These 10 frames bring the time since the pose to 0.6 s, past the 0.5 s wind-up.
        w.frames(10);
        EXPECT_EQ(w.particles().size(), curedInWindUp ? 0u : 3u);
    }
}

TEST(Person, IsCuredOnceByWhicheverComesFirstAndCountedOnce) {
    const struct {
        const char* name;
        bool vaccineFirst;
        const char* flag;
        const char* otherFlag;
    } cases[] = {{"vaccine first", true, "isHealed", "isMasked"},
                 {"mask first", false, "isMasked", "isHealed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfectionWorld w;
        Player_Base_Class& p = w.standardLevel();
        NPC_Behaviour& n = w.addPerson({4, 0.4f}, {.secondsBetweenSneeze = 2, .sneezeParticleCount = 1});
        w.frames(2);
        if (c.vaccineFirst)
            EXPECT_TRUE(n.Vaccinate());
        else
            n.Mask();
        // Either cure sets isVaccinated, a mask too; the animator flags checked below are what
        // tell the two apart.
        EXPECT_TRUE(n.isVaccinated);
        EXPECT_EQ(n.object().tag(), "NPC");
        EXPECT_EQ(p.peopleVaccinated, 1);
        EXPECT_TRUE((c.vaccineFirst ? n.vaccinateSound : n.maskSound)->isPlaying());

        // Neither cure changes anything a second time.
        EXPECT_FALSE(n.Vaccinate());
        // The second Mask call is judged by its effects alone: the count must stay at 1 and the
        // animator must keep only the first cure's flag.
        n.Mask();
        EXPECT_EQ(p.peopleVaccinated, 1);
        Animator& a = *n.object().get<Animator>();
        EXPECT_TRUE(a.getBool(c.flag));
        EXPECT_FALSE(a.getBool(c.otherFlag));

        // No more sneezes, and it walks on.
        w.seconds(6);
        // With pauses of 1 to 3 s, the 6 s would have held at least one sneeze, so the quiet is
        // not just a long pause.
        EXPECT_TRUE(w.particles().empty());
        EXPECT_FALSE(sneezing(n));
        EXPECT_TRUE(n.object().get<Enemy_Behaviour>()->enabled());
    }
}

TEST(Person, AKilledInfectedPersonStopsSneezingForItsDeathTime) {
    InfectionWorld w;
    w.standardLevel();
    NPC_Behaviour& n = w.addPerson({4, 0.4f}, {.secondsBetweenSneeze = 1, .sneezeParticleCount = 2});
    Enemy_Behaviour& walk = *n.object().get<Enemy_Behaviour>();
    // Four seconds are 200 frames. The 190 watched below stay inside them, so the person still
    // exists while `n` is read, yet several sneezes would have fallen due.
    walk.deathDuration = 4;
    Ref<SceneObject> person(&n.object());
    w.seconds(0.1);
    walk.DestroyEnemy(true);
    bool sneezed = false;
    for (int f = 0; f < 190 && person; ++f) {
        w.frames(1);
        // Checked on every frame and kept once true, since a sound or a droplet could be over
        // before the loop ends.
        sneezed = sneezed || !w.particles().empty() || n.sneezeSound->isPlaying();
    }
    ASSERT_TRUE(person);  // still falling
    EXPECT_FALSE(sneezed);
}

TEST(Person, AHealthyPersonNeverSneezes) {
    InfectionWorld w;
    w.standardLevel();
    // The pause would be at most 2 s, so 5 s leave room for two sneezes if health did not prevent
    // them.
    NPC_Behaviour& n = w.addPerson({4, 0.4f}, {.hasCovid = false, .secondsBetweenSneeze = 1});
    w.seconds(5);
    EXPECT_FALSE(sneezing(n));
    EXPECT_TRUE(w.particles().empty());
}

TEST(Person, InfectedHurtsOnTouchButOnceCuredNoLonger) {
    InfectionWorld w;
    Player_Base_Class& p = w.standardLevel();
    // A pause of about 50 s keeps droplets out of the test, so the 20 lost can only come from
    // touching the person.
    NPC_Behaviour& n = w.addPerson({-3, 0.4f}, {.secondsBetweenSneeze = 50, .walkSpeed = 2});
    for (int f = 0; f < 150 && p.health == 100; ++f) w.frames(1);
    EXPECT_FLOAT_EQ(p.health, 80) << "the walking component's attack value";

    n.Vaccinate();
    w.seconds(3);  // past the player's invulnerable time, walking back and forth into it
    // Set down again to the left of the player and turned towards it, because by now it may have
    // wandered off or turned round. At speed 2 it covers 4 units in the 2 s, enough to meet the
    // player.
    n.object().setPosition({-1, 0.4f, 0});
    n.object().get<Enemy_Behaviour>()->direction.x = 1;
    w.seconds(2);
    EXPECT_FLOAT_EQ(p.health, 80);
}

}  // namespace
}  // namespace booster::test
