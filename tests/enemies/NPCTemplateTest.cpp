// The game's own templates for people, viruses, spiders and particles: they load, build and behave
// with the values level designers get.
#include <gtest/gtest.h>

#include "enemies/InfectionWorld.h"
#include "platform/render/ParticleEmitter.h"

namespace booster::test {
namespace {

TEST(InfectionTemplates, EveryTemplateBuildsWithItsBehaviour) {
    const char* names[] = {"Virus",           "Infected_Person",  "Healthy_Person", "Spider",
                           "Particle_Sneeze", "Particle_Alcohol", "Particle_Fire",  "Particle_Mask"};
    InfectionWorld w;
    w.standardLevel();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        TemplateRef t;
        ASSERT_NO_THROW(t = w.engine.assets().get<Template>(name));
        SceneObject& o = w.engine.instantiate(*t, Vec3{5, 4, 0});
        const bool has = o.get<Virus_Behaviour>() || o.get<NPC_Behaviour>() || o.get<Spider_Behaviour>() ||
                         o.get<Particle_Behaviour>();
        EXPECT_TRUE(has);
    }
    EXPECT_NO_THROW(w.frames(30));
}

TEST(InfectionTemplates, AnInfectedPersonSneezesDropletsThatHurtThePlayerAndTheSneezeEnds) {
    InfectionWorld w;
    Player_Base_Class& p = w.standardLevel();
    SceneObject& o =
        w.engine.instantiate(*w.engine.assets().get<Template>("Infected_Person"), Vec3{2, 0.75f, 0});
    NPC_Behaviour& n = *o.get<NPC_Behaviour>();
    Enemy_Behaviour& walk = *o.get<Enemy_Behaviour>();
    for (int f = 0; f < 400 && walk.enabled(); ++f) w.frames(1);
    ASSERT_FALSE(walk.enabled()) << "never sneezed";
    EXPECT_EQ(w.particles().size(), 4u);
    w.seconds(1.2);
    EXPECT_TRUE(walk.enabled()) << "the sneeze animation's end lets it walk on";
    EXPECT_LT(p.health, 100) << "facing left, its droplets reached the player";
    EXPECT_FALSE(n.isVaccinated);
}

// Walking into a person: an infected one stops the player and hurts it; once cured, the player
// walks through it, and the person stays standing on the ground, visible, harmless.
TEST(InfectionTemplates, ThePlayerWalksThroughACuredPersonButNotAnInfectedOne) {
    for (bool cured : {false, true}) {
        SCOPED_TRACE(cured ? "cured" : "infected");
        InfectionWorld w;
        Player_Base_Class& p = w.standardLevel();
        SceneObject& o =
            w.engine.instantiate(*w.engine.assets().get<Template>("Infected_Person"), Vec3{3, 0.75f, 0});
        NPC_Behaviour& n = *o.get<NPC_Behaviour>();
        n.secondsBetweenSneeze = 60;  // no droplets in the way
        w.frames(5);
        if (cured) {
            ASSERT_TRUE(n.Vaccinate());
        }
        const float standing = o.position().y;
        w.keyDown(Key::D);
        bool passed = false;
        for (int f = 0; f < 60; ++f) {  // 1.2 s: 6 units at full speed
            w.frames(1);
            passed = passed || p.object().position().x > o.position().x + 0.8f;
        }
        EXPECT_EQ(passed, cured);
        EXPECT_EQ(p.health < 100, !cured);
        EXPECT_NEAR(o.position().y, standing, 0.02f) << "no longer on the ground";
        EXPECT_TRUE(o.get<SpriteRenderer>()->visible());
    }
}

// The game's droplets over flat ground (its top at y = 0): none is ever below the top, each that
// comes down rests on it with a splash, and all are gone soon after.
TEST(InfectionTemplates, ASneezeOverFlatGroundStaysOnTheGroundsTop) {
    InfectionWorld w;
    w.standardLevel();
    SceneObject& o =
        w.engine.instantiate(*w.engine.assets().get<Template>("Infected_Person"), Vec3{6, 0.75f, 0});
    Enemy_Behaviour& walk = *o.get<Enemy_Behaviour>();
    for (int f = 0; f < 400 && walk.enabled(); ++f) w.frames(1);
    ASSERT_FALSE(walk.enabled()) << "never sneezed";
    ASSERT_FALSE(w.particles().empty());
    int landed = 0;
    for (int f = 0; f < 100; ++f) {
        w.frames(1);
        for (Particle_Behaviour* d : w.particles()) {
            const float bottom = d->object().position().y - d->object().get<Collider>()->bounds().extents.y;
            ASSERT_GE(bottom, -1e-3f) << "frame " << f << " x " << d->object().position().x;
            if (d->hasLanded()) {
                ++landed;
                EXPECT_NEAR(bottom, 0, 0.006f);
                EXPECT_TRUE(d->splash->enabled());
            }
        }
    }
    EXPECT_GT(landed, 0);
    EXPECT_TRUE(w.particles().empty());
}

}  // namespace
}  // namespace booster::test
