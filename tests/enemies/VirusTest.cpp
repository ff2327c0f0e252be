// Viruses: the pushes toward the player, the touch that hurts and kills, the lifetime, and a
// death that waits for its sound.
#include <gtest/gtest.h>

#include "enemies/InfectionWorld.h"

namespace booster::test {
namespace {

TEST(Virus, PushesTowardThePlayerInProportionToTheDistanceAtAFixedInterval) {
    InfectionWorld w;
    w.standardLevel();  // player at x = 0, its centre at y = 0.6
    Virus_Behaviour& v = w.addVirus({-4, 0.6f}, {.moveSpeed = 0.5f, .minSeconds = 1, .maxSeconds = 1});
    Body& body = *v.object().get<Body>();
    w.frames(2);
    EXPECT_FLOAT_EQ(body.velocity().x, 0) << "no push before the first pause";

    w.seconds(1);
    EXPECT_NEAR(body.velocity().x, 2, 0.1f) << "4 units away × 0.5";
    EXPECT_NEAR(body.velocity().y, 0, 0.01f);

    // Stopped by hand: the next push comes a second after the first, not sooner.
    body.setVelocity({0, 0});
    w.seconds(0.8);
    EXPECT_FLOAT_EQ(body.velocity().x, 0);
    w.seconds(0.3);
    EXPECT_GT(body.velocity().x, 1);
}

TEST(Virus, InitialForceIsOneImpulseAtStart) {
    InfectionWorld w;
    w.standardLevel();
    Virus_Behaviour& v = w.addVirus({-4, 3}, {.initialForce = {1.5f, 2}, .minSeconds = 5, .maxSeconds = 5});
    w.frames(3);
    EXPECT_NEAR(v.object().get<Body>()->velocity().x, 1.5f, 1e-4f);
    EXPECT_NEAR(v.object().get<Body>()->velocity().y, 2, 1e-4f);
}

TEST(Virus, TouchingThePlayerHurtsItHalvedThroughTheSuitAndKillsTheVirus) {
    const struct {
        const char* name;
        bool hazmat;
        int attack, expectedDamage;
    } cases[] = {{"no suit", false, 25, 25}, {"hazmat suit rounds toward zero", true, 25, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfectionWorld w;
        Player_Base_Class& p = w.standardLevel();
        p.hasHazmatSuit = c.hazmat;
        Virus_Behaviour& v = w.addVirus(
            {-3, 0.6f}, {.attackValue = c.attack, .moveSpeed = 1, .minSeconds = 0.1f, .maxSeconds = 0.1f});
        Ref<SceneObject> virus(&v.object());  // freed once removed: read through the reference
        for (int f = 0; f < 200 && p.health == 100; ++f) w.frames(1);
        EXPECT_FLOAT_EQ(p.health, 100.f - float(c.expectedDamage));
        EXPECT_EQ(v.attackValue, c.expectedDamage) << "the halved value is kept";

        // Dying: invisible and without collider, but still there while the pop plays.
        ASSERT_TRUE(virus);
        EXPECT_FALSE(v.object().get<SpriteRenderer>()->visible());
        EXPECT_FALSE(v.object().get<CircleCollider>()->enabled());
        EXPECT_TRUE(v.dieSound->isPlaying());
        w.seconds(3);
        EXPECT_FALSE(virus);
    }
}

TEST(Virus, ADyingVirusCannotHurtThePlayer) {
    InfectionWorld w;
    Player_Base_Class& p = w.standardLevel();
    Virus_Behaviour& v = w.addVirus({-3, 0.6f}, {.minSeconds = 10, .maxSeconds = 10});
    w.frames(1);
    v.DestroyEnemy();
    ASSERT_TRUE(v.dieSound->isPlaying());
    // Thrown right through the player while its sound still plays.
    v.object().get<Body>()->setVelocity({60, 0});
    Ref<SceneObject> virus(&v.object());
    w.seconds(0.14);
    ASSERT_TRUE(virus);
    EXPECT_GT(v.object().position().x, 1) << "passed through";
    EXPECT_FLOAT_EQ(p.health, 100);
}

TEST(Virus, LifetimeRemovesItWhateverItIsDoing) {
    const struct {
        float lifetime;
        bool goneAfterEightSeconds;
    } cases[] = {{0, false}, {-1, false}, {8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifetime);
        InfectionWorld w;
        w.standardLevel();
        Ref<SceneObject> virus(&w.addVirus({-6, 5}, {.lifetime = c.lifetime, .moveSpeed = 0}).object());
        w.seconds(7.9);
        EXPECT_TRUE(virus);
        w.seconds(0.2);
        EXPECT_EQ(!virus, c.goneAfterEightSeconds);
    }
}

}  // namespace
}  // namespace booster::test
