// The hazard, helicopter and weather templates as levels include them: built from their files,
// run through the real frame loop, their looks moving while their components behave as before.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hazards/Fireball_Behaviour.h"
#include "level/Audio_Settings.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TiledSprite.h"
#include "platform/ui/WorldText.h"
#include "player/PlayerWorld.h"
#include "world/Chopper_Behaviour.h"
#include "world/Parent_On_Collision.h"
#include "world/Snow_Emmiter.h"

namespace booster::test {
namespace {

// Each test places a shipped template by name in a level with ground, screen and timer, adds a
// player, runs frames and then reads positions, sprites, particles and sounds. Most tests put the
// player far off when only the template matters, and move it straight to the template when it has
// to react. Looks that change over time are sampled frame by frame, because a single frame could
// not show that they move.
struct LookWorld : PlayerWorld {
    LookWorld() {
        // The ground reaches from x = -100 to 100 with its top at 0, wide enough for the walk to x
        // = 75 in the snow test.
        addBox("Ground", {0, -0.5f}, {200, 1});
        addLevelScreen();
        addTimer();
    }
    SceneObject& place(const char* name, Vec3 at) {
        return engine.instantiate(*engine.assets().get<Template>(name), at);
    }
    static ParticleEmitter& emitterOn(SceneObject& o, const char* child) {
        SceneObject* c = o.child(child);
        EXPECT_NE(c, nullptr) << child;
        return *c->get<ParticleEmitter>();
    }
};

TEST(LookTemplates, TheLavaSurfaceRollsAcrossThePoolsWidthAndItsFireballsTrailFire) {
    LookWorld w;
    w.addPlayer({-40, 0});
    SceneObject& pool = w.place("Lava_Pool", {0, -1});
    // The unscaled pool is 4 units wide, so 0.75 makes 3. The scale is set before the first frame,
    // and the surface must follow it.
    pool.setLocalScale({0.75f, 1, 1});  // a pool 3 units wide
    w.settle();
    SceneObject& surface = *pool.child("Surface");
    auto& strip = *surface.get<TiledSprite>();
    const Rect box = strip.worldBounds();
    const Bounds zone = pool.get<BoxCollider>()->bounds();
    EXPECT_FLOAT_EQ(box.w, zone.size().x) << "the surface spans the pool the fireballs come from";
    EXPECT_FLOAT_EQ(box.y + box.h, zone.max().y) << "its top is the top of the pool";

    std::set<std::string> frames;
    // A fireball is thrown after the frame's particles moved, so its trail starts the next frame.
    std::set<std::uint64_t> seen;
    int fireballs = 0, trails = 0;
    for (int f = 0; f < 150; ++f) {
        w.frames(1);
        frames.insert(strip.sprite->name);
        std::set<std::uint64_t> now;
        for (Fireball_Behaviour* b : w.engine.findAll<Fireball_Behaviour>()) {
            const ParticleEmitter& trail = LookWorld::emitterOn(b->object(), "Trail");
            now.insert(trail.serial());
            // An emitter not present a frame ago belongs to a new fireball, which is not judged
            // yet.
            if (!seen.count(trail.serial())) continue;
            // This counts fireballs per frame, not fireballs: one that is found in ten frames in a
            // row adds nine.
            ++fireballs;
            if (trail.liveCount() > 0) ++trails;
        }
        // Replaced rather than added to, so it holds just the last frame's emitters.
        seen = now;
    }
    EXPECT_EQ(frames.size(), 4u) << "every surface frame shows";
    EXPECT_GT(LookWorld::emitterOn(pool, "Embers").liveCount(), 0u);
    // Without this the next comparison would also pass as 0 == 0, with no fireball thrown at all.
    EXPECT_GT(fireballs, 0);
    EXPECT_EQ(trails, fireballs) << "a fireball is never without its trail";
    EXPECT_TRUE(pool.child("Bubbling")->get<AudioSource>()->isPlaying());
}

TEST(LookTemplates, AFireballsWhooshKeepsTheSoundSwitch) {
    for (int off : {0, 1}) {
        LookWorld w;
        w.addPlayer({-40, 0});
        // Set before the pool is placed, so each fireball is thrown with the switch already in its
        // state.
        Audio_Settings::isSoundDisabled = off;
        w.place("Lava_Pool", {0, -1});
        w.frames(2);
        std::vector<Fireball_Behaviour*> thrown = w.engine.findAll<Fireball_Behaviour>();
        ASSERT_FALSE(thrown.empty());
        const AudioSource& whoosh = *thrown[0]->object().child("Whoosh")->get<AudioSource>();
        // Switching sounds off mutes the whoosh rather than stopping it: it plays in both cases,
        // and only its volume drops to 0.
        EXPECT_TRUE(whoosh.isPlaying());
        EXPECT_FLOAT_EQ(whoosh.volume(), off ? 0.0f : 1.0f) << "sounds off: " << off;
    }
    // The switch is static and outlives the world, so it is put back for the tests that follow.
    Audio_Settings::isSoundDisabled = 0;
}

TEST(LookTemplates, TheCrushersHeadSlamsUnderAHousingThatStaysPut) {
    LookWorld w;
    w.addPlayer({-40, 0});
    SceneObject& crusher = w.place("Crusher", {5, 0});
    w.settle();
    SceneObject& head = crusher;  // the root moves, so that levels can tune its Door_Behaviour
    SceneObject& housing = *crusher.child("Housing");
    // The housing is a child of the moving root, so its world position would rise and fall with
    // the head if nothing held it in place.
    const Vec3 housingAt = housing.position();
    AudioSource& slam = *crusher.child("Slam_Sound")->get<AudioSource>();
    float highest = head.position().y;
    bool slammed = false;
    for (int f = 0; f < 400; ++f) {
        w.frames(1);
        highest = std::max(highest, head.position().y);
        // Latched, because the slam may have finished playing by the time the loop ends.
        slammed = slammed || slam.isPlaying();
        EXPECT_EQ(housing.position(), housingAt);
        // The rod never shows a gap: its top stays inside the housing.
        const Rect rod = head.child("Rod")->get<SpriteRenderer>()->worldBounds();
        EXPECT_GT(rod.y + rod.h, housingAt.y);
    }
    EXPECT_GT(highest, 2.5f) << "it rose";
    // The tracked height is the root's, and the head's top lies one unit above it.
    EXPECT_LT(highest + 1, housingAt.y + 0.2f) << "and its top stopped at the housing";
    EXPECT_TRUE(slammed);
}

TEST(LookTemplates, TheRescueHelicopterSpinsUpItsRotorAndFliesThePlayerOut) {
    LookWorld w;
    w.engine.createObject("Gameplay_GUI");
    SceneObject& done = w.engine.createObject("Level_Complete");
    // Inactive from the start, so that finding it active at the end proves the flight switched it
    // on.
    done.setActive(false);
    SceneObject& heli = w.place("Chopper", {6, 0});
    heli.get<Chopper_Behaviour>()->levelCompleteTransitionObject = Ref<SceneObject>(&done);
    w.addPlayer({0, 0});
    w.settle();
    AudioSource& rotor = *heli.child("Rotor_Sound")->get<AudioSource>();
    EXPECT_TRUE(rotor.isPlaying()) << "the engine runs while it waits";
    // Runs `n` frames and returns how many different sprites were shown. Each call moves the whole
    // world on, so its frames count towards the flight as well.
    auto shownIn = [&](int n) {
        std::set<std::string> shown;
        for (int f = 0; f < n; ++f) {
            w.frames(1);
            shown.insert(heli.get<SpriteRenderer>()->sprite->name);
        }
        return shown.size();
    };
    EXPECT_LT(shownIn(20), 3u) << "an idle rotor turns slowly";
    // Read before the player boards, as the measure for the pitch at full speed.
    const float idlePitch = rotor.pitch();

    w.player->object().setPosition({6, 0.6f, 0});
    w.seconds(3);
    EXPECT_EQ(shownIn(8), 4u) << "at full speed every rotor frame shows within a few frames";
    EXPECT_GT(rotor.pitch(), idlePitch);
    EXPECT_GT(heli.position().y, 1) << "it has taken off";
    // With the 3 s and the eight frames before it, this comes to 5.36 s since boarding, by when
    // the level must be complete.
    w.seconds(2.2);
    EXPECT_TRUE(done.activeSelf());
}

TEST(LookTemplates, TheRopeHelicopterCarriesThePlayerFromWhereItHovers) {
    LookWorld w;
    SceneObject& root = w.place("Rope_Chopper", {10, 6});
    w.addPlayer({0, 0});
    w.settle();
    SceneObject& heli = *root.child("Helicopter");
    SceneObject& rope = *heli.child("Rope");
    const Rect ladder = rope.get<TiledSprite>()->worldBounds();
    const float zoneBottom = rope.get<BoxCollider>()->bounds().min().y;
    EXPECT_NEAR(ladder.y, zoneBottom, 0.05f)
        << "the ladder's art reaches the bottom of what the player grabs";

    // Puts the player's body inside the grab zone, just above its lower end, so that the next
    // frames report the touch.
    w.player->object().setPosition({10, zoneBottom + 0.7f, 0});
    w.frames(2);
    auto* flight = rope.get<Parent_On_Collision>();
    ASSERT_TRUE(flight->isChopperActive);
    // The template was placed at (10, 6), and the flight must take that place as its start rather
    // than a fixed one.
    EXPECT_EQ(flight->chopperStartPosition, Vec3(10, 6, 0)) << "the path starts where it hovers";
    w.seconds(4);
    EXPECT_GT(heli.position().x, 12);
    EXPECT_NEAR(w.player->object().position().x, heli.position().x, 0.8f) << "the player hangs on";
}

TEST(LookTemplates, SnowKeepsFallingAroundThePlayerWhereverTheyWalk) {
    LookWorld w;
    w.addPlayer({0, 0});
    w.place("Snow", {0, 0});
    // Counts flakes up to 10 units either side of `x` and between heights -1 and 8. Particle
    // positions are converted through their emitter, as they need not be stored in world space.
    auto flakesNear = [&](float x) {
        int n = 0;
        for (ParticleEmitter* e : w.engine.findAll<ParticleEmitter>())
            for (const auto& p : e->particles()) {
                const Vec2 at = e->worldPosition(p);
                if (std::abs(at.x - x) < 10 && at.y > -1 && at.y < 8) ++n;
            }
        return n;
    };
    // Only 0.04 s, far too short for flakes to fall into view, so those counted must have been
    // there from the start.
    w.frames(2);
    EXPECT_GT(flakesNear(0), 60) << "prewarmed: the screen is snowy from the first frame";
    // The stops lie more than 20 units apart, so their counting windows never overlap and flakes
    // left at one stop cannot pass for snow at the next.
    for (float x : {30.f, 75.f, -20.f}) {
        w.player->object().setPosition({x, 0.6f, 0});
        w.seconds(8);
        EXPECT_GT(flakesNear(x), 60) << "at " << x;
    }
}

TEST(LookTemplates, ASignsOwnPanelShowsItsWordsOnAFittedBoard) {
    LookWorld w;
    SceneObject& sign = w.place("Sign", {10, 0});
    // Set before the first frame, so the board is fitted to these words and not to the template's
    // own.
    sign.child("Text_Panel")->child("Text")->get<WorldText>()->setText("MIND THE LAVA\nJUMP THE GAP");
    w.addPlayer({0, 0});
    w.settle();
    SceneObject& panel = *sign.child("Text_Panel");
    EXPECT_FALSE(panel.activeSelf());
    w.player->object().setPosition({10, 0.6f, 0});
    w.frames(3);
    EXPECT_TRUE(panel.activeSelf());
    const Rect board = panel.child("Board")->get<SpriteRenderer>()->worldBounds();
    // The longer of the two lines, 13 characters against 12, decides the width. The board adds one
    // unit to it, and its height is two lines of 0.5 plus 0.6, which makes 1.6.
    const float words = w.engine.assets().get<Font>("pixel")->measure("MIND THE LAVA", 0.5f).x;
    EXPECT_NEAR(board.w, words + 1, 1e-3f);
    EXPECT_NEAR(board.h, 2 * 0.5f + 0.6f, 1e-3f) << "two lines";
}

TEST(LookTemplates, DebrisBurstsIntoDustAndMinesIntoFireAndSmoke) {
    LookWorld w;
    w.addPlayer({-40, 0});
    w.settle();
    for (const char* name : {"Crate_Debris", "Platform_Debris", "Wall_Debris"}) {
        SceneObject& d = w.place(name, {0, 2});
        // Read with no frame run since placing, so the burst must happen as the template is built.
        EXPECT_GT(LookWorld::emitterOn(d, "Dust").liveCount(), 10u) << name;
    }
    SceneObject& mine = w.place("Mine_Debris", {0, 2});
    EXPECT_GT(LookWorld::emitterOn(mine, "Blast").liveCount(), 10u);
    EXPECT_GT(LookWorld::emitterOn(mine, "Smoke").liveCount(), 5u);
    // The debris must clean itself up within this time. The check goes by name, since references
    // to the placed objects no longer hold.
    w.seconds(2.5);
    for (const char* name : {"Crate_Debris", "Platform_Debris", "Wall_Debris", "Mine_Debris"})
        EXPECT_EQ(w.engine.find(name), nullptr) << name << " is gone with its dust";
}

}  // namespace
}  // namespace booster::test
