// The game's own templates for people, viruses, spiders and particles: they load, build and behave
// with the values level designers get.
#include <gtest/gtest.h>

#include "enemies/InfectionWorld.h"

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

}  // namespace
}  // namespace booster::test
