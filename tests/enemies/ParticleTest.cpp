// Thrown particles: the throw and its facing, what each type does to what it touches, and the
// lifetime.
#include <gtest/gtest.h>

#include "enemies/InfectionWorld.h"
#include "platform/physics/TileCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Quicksand_Behaviour.h"

namespace booster::test {
namespace {

using nlohmann::json;

// The first frame replaces initialSpeed with the throw itself: x is squared and given the sign of
// the facing, y is kept. So {2, 1} becomes {4, 1}, or {-4, 1} facing left. Squaring loses the sign
// of x, which is why -2 also gives 4 and a template cannot aim left by it.
TEST(Particle, ThrowIsTheSquareAcrossSidedByTheFacingAndTheSpeedUp) {
    const struct {
        const char* name;
        const char* type;
        bool followPlayerFlip, playerFacesLeft, isFlipped;
        Vec2 initialSpeed, expected;
    } cases[] = {
        {"facing right", "fire", true, false, false, {2, 1}, {4, 1}},
        {"facing left", "fire", true, true, false, {2, 1}, {-4, 1}},
        {"facing left, not following", "alcohol", false, true, false, {2, 1}, {4, 1}},
        {"a negative speed gives the same", "mask", true, false, false, {-2, 1}, {4, 1}},
        // A sneeze takes the person's facing, never the player's.
        {"sneeze flipped by its person", "sneeze", true, false, true, {2, 1}, {-4, 1}},
        {"sneeze ignores the player", "sneeze", true, true, false, {2, 1}, {4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfectionWorld w;
        Player_Base_Class& p = w.standardLevel();
        p.isSpriteFlipped = c.playerFacesLeft;
        auto t = w.particleTemplate({{"particleType", c.type},
                                     {"followPlayerFlip", c.followPlayerFlip},
                                     {"lifetimeInSeconds", 5},
                                     {"initialSpeed", {c.initialSpeed.x, c.initialSpeed.y}}});
        Particle_Behaviour& particle = w.throwParticle(t, {5, 5});
        // Must be set between building the particle and its first frame, when the throw is worked
        // out. A person does its part in the same gap.
        particle.isFlipped = c.isFlipped;
        w.frames(1);
        EXPECT_FLOAT_EQ(particle.initialSpeed.x, c.expected.x);
        EXPECT_FLOAT_EQ(particle.initialSpeed.y, c.expected.y);
        const Vec2 v = particle.object().get<Body>()->velocity();  // mass 1: the impulse itself
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    }
}

TEST(Particle, RandomAdditionsStayWithinTheirBounds) {
    InfectionWorld w;
    w.standardLevel();
    auto t = w.particleTemplate({{"particleType", "fire"},
                                 {"lifetimeInSeconds", 5},
                                 {"initialSpeed", {1, 0}},
                                 {"maxAddedRandomSpeed", {1, 0.5}}});
    bool variedUp = false, variedDown = false;
    // Each particle starts one unit above the last, and all 40 frames take 0.8 s of the 5 s
    // lifetime. With additions spread evenly over the range, 40 draws that all miss one side are
    // practically impossible.
    for (int i = 0; i < 40; ++i) {
        Particle_Behaviour& particle = w.throwParticle(t, {5, 5 + float(i)});
        w.frames(1);
        // s.x in [1, 2], so its square in [1, 4]; s.y in [-0.5, 0.5].
        EXPECT_GE(particle.initialSpeed.x, 1.f);
        EXPECT_LE(particle.initialSpeed.x, 4.f);
        EXPECT_LE(std::abs(particle.initialSpeed.y), 0.5f);
        // These remember whether the upward addition was ever clearly positive and ever clearly
        // negative; bounds alone would also hold if nothing random were added.
        variedUp |= particle.initialSpeed.y > 0.1f;
        variedDown |= particle.initialSpeed.y < -0.1f;
    }
    EXPECT_TRUE(variedUp && variedDown);
}

TEST(Particle, RemovesItselfAfterItsLifetime) {
    InfectionWorld w;
    w.standardLevel();
    Particle_Behaviour& particle =
        w.throwParticle(w.particleTemplate({{"particleType", "fire"}, {"lifetimeInSeconds", 1.5}}), {5, 5});
    Ref<SceneObject> thrown(&particle.object());  // a removed particle is freed at the frame's end
    // The checks stand at 1.4 s and 1.6 s, a few frames either side of the 1.5 s lifetime, so that
    // frame rounding cannot decide the result.
    w.seconds(1.4);
    EXPECT_TRUE(thrown);
    w.seconds(0.2);
    EXPECT_FALSE(thrown);
}

TEST(Particle, FireSparesOnlyTheNamesItShould) {
    // "Spider" is spared bare or with the single digit shown, but not with two digits or a
    // bracketed number. "Pangolin" is spared with a suffix as well, while a name cut short of
    // either word burns. An enemy's name therefore decides its fate, and renaming one can change
    // it.
    const struct {
        const char* name;
        bool spared;
    } cases[] = {{"Spider", true},      {"Spider1", true},         {"Spider12", false},
                 {"Spider (1)", false}, {"Pangolin", true},        {"Pangolin_Boss", true},
                 {"Pangol", false},     {"Spide", false},          {"Germ", false},
                 {"", false},           {"Infected_Person", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Particle_Behaviour::isSparedFromFire(c.name), c.spared) << '"' << c.name << '"';
}

// Each type against each kind of target, by the particle passing over it.
TEST(Particle, EachTypeActsOnlyOnItsTargets) {
    // Left unscoped so that a target converts to a number for the trace message below: enemy is 0,
    // virus is 4.
    enum Target { enemy, spider, infected, healthy, virus };
    // Fire kills an infected person without curing it, while alcohol cures that person but kills a
    // virus. A healthy person is left alone by alcohol, so the cure is not counted for someone who
    // needs none.
    const struct {
        const char* type;
        Target target;
        bool killed, cured;
    } cases[] = {
        {"fire", enemy, true, false},       {"fire", spider, false, false},
        {"fire", infected, true, false},    {"fire", virus, true, false},
        {"alcohol", enemy, false, false},   {"alcohol", infected, false, true},
        {"alcohol", healthy, false, false}, {"alcohol", virus, true, false},
        {"sneeze", infected, false, false}, {"mask", virus, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " on target " + std::to_string(c.target));
        InfectionWorld w;
        Player_Base_Class& p = w.standardLevel();
        Enemy_Behaviour* walker = nullptr;
        NPC_Behaviour* person = nullptr;
        Virus_Behaviour* v = nullptr;
        // The particle starts two units to the left at the same height and, thrown at 2 squared =
        // 4 units a second, crosses a still target after about half a second. The 1.5 s run takes
        // it well past, inside its 3 s lifetime.
        const Vec2 at{4, 3};
        switch (c.target) {
            case enemy:
                walker = &w.addEnemy(at, {.moveSpeed = 0});
                break;
            case spider:
                walker = &w.addEnemy(at, {.moveSpeed = 0});
                // The same enemy as in the case before but for its name, so the name alone must
                // account for its surviving the fire.
                walker->object().setName("Spider");
                break;
            case infected:
            case healthy:
                person = &w.addPerson(
                    at, {.hasCovid = c.target == infected, .secondsBetweenSneeze = 50, .walkSpeed = 0});
                walker = person->object().get<Enemy_Behaviour>();
                break;
            case virus:
                v = &w.addVirus(at, {.moveSpeed = 0});
                break;
        }
        w.frames(2);
        // Read through references: a target killed here is removed and freed meanwhile.
        Ref<Enemy_Behaviour> walkerRef(walker);
        Ref<NPC_Behaviour> personRef(person);
        Ref<Virus_Behaviour> virusRef(v);
        auto t = w.particleTemplate(
            {{"particleType", c.type}, {"lifetimeInSeconds", 3}, {"initialSpeed", {2, 0}}});
        Particle_Behaviour& particle = w.throwParticle(t, {2, 3});
        Ref<SceneObject> thrown(&particle.object());
        w.seconds(1.5);
        // `v` is only tested for null here, never followed, as the virus may be freed. A kill
        // shows as a freed object or, before that, as a virus with its collider off or a walker no
        // longer alive.
        const bool killed = v ? !virusRef || !virusRef->object().get<CircleCollider>()->enabled()
                              : !walkerRef || !walkerRef->isAlive;
        EXPECT_EQ(killed, c.killed);
        // A person killed by fire may be freed by now; an empty reference then counts as not
        // cured.
        EXPECT_EQ(personRef && personRef->isVaccinated, c.cured);
        EXPECT_EQ(p.peopleVaccinated, c.cured ? 1 : 0) << "a person killed by fire is not counted";
        EXPECT_TRUE(thrown) << "trigger effects do not use the particle up";
    }
}

TEST(Particle, SneezeDropletHurtsThePlayerBy34) {
    InfectionWorld w;
    Player_Base_Class& p = w.standardLevel();
    // No damage is set among the fields, so the 34 is what a sneeze does by itself: 100 - 34 = 66.
    // The loop stops at the first loss of health, which keeps a second hit out of the sum.
    auto t =
        w.particleTemplate({{"particleType", "sneeze"}, {"lifetimeInSeconds", 3}, {"initialSpeed", {2, 0}}});
    Ref<SceneObject> droplet(&w.throwParticle(t, {-3, 0.6f}).object());
    for (int f = 0; f < 100 && p.health == 100; ++f) w.frames(1);
    EXPECT_FLOAT_EQ(p.health, 66);
    EXPECT_TRUE(droplet);
}

TEST(Particle, MaskMasksAnInfectedPersonOnceAndIsUsedUp) {
    InfectionWorld w;
    Player_Base_Class& p = w.standardLevel();
    NPC_Behaviour& person = w.addPerson({4, 0.4f}, {.secondsBetweenSneeze = 50, .walkSpeed = 0});
    w.frames(2);
    // Solid, unlike the particles above: this mask acts by bumping into the person, not by passing
    // over it, and a solid one can also bounce off.
    auto mask =
        w.particleTemplate({{"particleType", "mask"}, {"lifetimeInSeconds", 3}, {"initialSpeed", {2, 0}}},
                           /*solid=*/true);
    Ref<SceneObject> first(&w.throwParticle(mask, {2, 0.4f}).object());
    // The gap of 1.5 units between their edges takes under half a second at 4 units a second, so
    // 100 frames are ample. Waiting on the reference avoids touching a mask that has been freed.
    for (int f = 0; f < 100 && first; ++f) w.frames(1);
    ASSERT_FALSE(first) << "the mask is used up on the person";
    EXPECT_TRUE(person.isVaccinated);
    EXPECT_TRUE(person.object().get<Animator>()->getBool("isMasked"));
    EXPECT_FALSE(person.object().get<Animator>()->getBool("isHealed"));
    EXPECT_TRUE(person.maskSound->isPlaying());
    EXPECT_EQ(person.object().tag(), "NPC");
    EXPECT_EQ(p.peopleVaccinated, 1);

    // Now an "NPC": a second mask bounces off it and lives on.
    Ref<SceneObject> second(&w.throwParticle(mask, {2, 0.4f}).object());
    w.seconds(1);
    EXPECT_TRUE(second);
    EXPECT_EQ(p.peopleVaccinated, 1);
}

// Thrown under gravity at what stands in the way, over the standard floor (top at y = 0): a
// particle rests on the surface it meets, its edge on it, and at no frame is it inside a solid.
TEST(Particle, LandsOnTheSurfaceItMeetsNeverInsideIt) {
    enum Obstacle { none, wall, oneWayPlank, groundTrigger, quicksand };
    // Resting places are for the centre, 0.1 from the edge: the floor at 0 gives 0.1, the wall's
    // face at 5 gives 4.9, the plank's top at 2 gives 2.1. In the sand, whose top is 1.5, the
    // centre rests at 1.55, so the particle is sunk by half its radius.
    const struct {
        const char* name;
        Obstacle obstacle;
        bool landsOnGround;
        Vec2 from;
        float throwUp, throwAcross, gravityScale;
        bool lands;
        Vec2 restsAt;
    } cases[] = {
        {"dropped onto the floor", none, true, {3, 2}, 0, 0, 1, true, {3, 0.1f}},
        {"thrown at a wall", wall, true, {3, 1.5f}, 0, 2, 0, true, {4.9f, 1.5f}},
        // A one-way plank from x 2 to 5, its top at y 2: up through it, then down onto it.
        {"up through a one-way plank and onto it", oneWayPlank, true, {3, 0.5f}, 6.5f, 0, 1, true, {3, 2.1f}},
        {"through a trigger on the ground layer", groundTrigger, true, {3, 2.5f}, 0, 0, 1, true, {3, 0.1f}},
        // A bed of sand from y 0.5 to 1.5: a trigger zone, but it reads as a surface.
        {"into quicksand: settles in its top", quicksand, true, {3, 2.5f}, 0, 0, 1, true, {3, 1.55f}},
        {"no landing layers: into the floor", none, false, {3, 2}, 0, 0, 1, false, {}},
        {"no landing layers: through quicksand", quicksand, false, {3, 2.5f}, 0, 0, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfectionWorld w;
        w.standardLevel();
        // Bounds take a centre and half sizes, whereas addBox takes full sizes: the wall of {1, 3}
        // is listed as {0.5, 1.5}. The plank and the zones are left out of the list, since a
        // particle may rightly be inside them on its way.
        std::vector<Bounds> solids{{{0, -0.5f}, {10, 0.5f}}};
        if (c.obstacle == wall) {
            w.addBox("Wall", {5.5f, 1.5f}, {1, 3});
            solids.push_back({{5.5f, 1.5f}, {0.5f, 1.5f}});
        } else if (c.obstacle == oneWayPlank) {
            SceneObject& plank = w.engine.createObject("Plank");
            plank.setLayer(std::string_view("Ground"));
            plank.setPosition({2, 1, 0});
            auto& tiles = plank.add<TileCollider>();
            tiles.setRows({"###"});
            tiles.setOneWay(true);
        } else if (c.obstacle == groundTrigger) {
            // It shares the floor's layer but is a trigger, so a landing decided by layer alone
            // would wrongly stop the particle in mid-air.
            w.addZone("Mist", {3, 1}, {2, 1}, "Ground");
        } else if (c.obstacle == quicksand) {
            // Quicksand_Behaviour is what sets this zone apart from the mist, a trigger of the
            // same size and place that particles fall through.
            w.addZone("Quicksand", {3, 1}, {2, 1}).add<Quicksand_Behaviour>();
        }
        // Landed, it stays to be looked at: a long fade.
        nlohmann::json fields = {{"particleType", "sneeze"},
                                 {"lifetimeInSeconds", 5},
                                 {"landingFadeSeconds", 10},
                                 {"initialSpeed", {c.throwAcross, c.throwUp}}};
        // Without the key the particle has no landing layers, and being a trigger it then falls
        // through the floor and the sand alike.
        if (c.landsOnGround) fields["landsOn"] = {"Ground"};
        Particle_Behaviour& particle =
            w.throwParticle(w.particleTemplate(fields, false, c.gravityScale), c.from);
        for (int f = 0; f < 75; ++f) {
            w.frames(1);
            const Vec2 at = particle.object().position().xy();
            if (c.landsOnGround)
                for (const Bounds& b : solids) {
                    // Growing a solid by the radius turns a test of the whole particle into one of
                    // its centre. The radius is cut by 0.001 so that one resting exactly on the
                    // surface passes: over the floor the limit is 0.099 and a landed centre lies
                    // at 0.1.
                    const Bounds reach{b.center, b.extents + Vec2{0.1f - 1e-3f, 0.1f - 1e-3f}};
                    // Checked each frame, as a particle that sank in and was then pushed out would
                    // look right at the end.
                    ASSERT_FALSE(reach.contains(at)) << "frame " << f << " at " << at.x << ", " << at.y;
                }
        }
        EXPECT_EQ(particle.hasLanded(), c.lands);
        const Vec2 at = particle.object().position().xy();
        if (c.lands) {
            // Within a tenth of a pixel (16 to the unit).
            EXPECT_NEAR(at.x, c.restsAt.x, 0.006f);
            EXPECT_NEAR(at.y, c.restsAt.y, 0.006f);
        } else {
            // The floor reaches down to y = -1, so a centre below that has gone right through it.
            EXPECT_LT(at.y, -1.f);
        }
    }
}

// A landed particle is spent: it no longer touches anything, and it fades out and goes.
TEST(Particle, ALandedDropletHurtsNoOneAndFadesAway) {
    InfectionWorld w;
    Player_Base_Class& p = w.standardLevel();
    auto t = w.particleTemplate({{"particleType", "sneeze"},
                                 {"lifetimeInSeconds", 5},
                                 {"landsOn", {"Ground"}},
                                 {"landingFadeSeconds", 0.4}},
                                false, 1);
    Particle_Behaviour& droplet = w.throwParticle(t, {0.8f, 1});
    // The template has no renderer, and the fade can only be read from a sprite's colour.
    droplet.object().add<SpriteRenderer>();
    Ref<SceneObject> thrown(&droplet.object());
    for (int f = 0; f < 50 && !droplet.hasLanded(); ++f) w.frames(1);
    ASSERT_TRUE(droplet.hasLanded());
    // With its collider off the droplet can touch nothing, which is what makes it harmless while
    // it is still visible.
    EXPECT_FALSE(droplet.object().get<CircleCollider>()->enabled());
    w.keyDown(Key::D);  // the player walks over it
    w.seconds(0.2);
    // Half of the 0.4 s fade has passed, so an even fade would be near 0.5; 0.75 leaves room for a
    // frame or two.
    EXPECT_LT(droplet.object().get<SpriteRenderer>()->color.a, 0.75f);
    // The player must have passed the droplet's place at 0.8, or its full health would prove
    // nothing.
    EXPECT_GT(p.object().position().x, 0.8f);
    EXPECT_FLOAT_EQ(p.health, 100);
    // Brings the time since landing to 0.45 s, just past the fade.
    w.seconds(0.25);
    EXPECT_FALSE(thrown) << "removed once faded, long before its lifetime";
}

}  // namespace
}  // namespace booster::test
