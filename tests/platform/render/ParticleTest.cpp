// The particle emitter: steady rate and bursts under the live cap, lifetimes, the start ranges,
// gravity and drag, world and local space, scaled time, fields and operations by name, and its
// own randomness.
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "platform/core/Errors.h"
#include "platform/render/ParticleEmitter.h"

namespace booster::test {
namespace {

// Frames last 0.02 s here, so 50 of them make a second; the counts and tolerances below rest on
// that.
class Particles : public RenderScene {
  protected:
    ParticleEmitter& emitter(Vec3 at = {}) {
        auto& o = engine->createObject("Emitter");
        o.setPosition(at);
        auto& e = o.add<ParticleEmitter>();
        // Ten seconds outlasts the counting tests, so particles vanish there only through Clear;
        // tests about ageing set a shorter life.
        e.lifetime = {10, 10};
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(Particles, SteadyRateKeepsItsFractionsAndTheCapHoldsBurstsAndRateAlike) {
    start();
    auto& e = emitter();
    e.rate = 7;  // 0.14 particles a frame: the fractions must add up
    frames(50);
    EXPECT_EQ(e.liveCount(), 7u);

    // Seven are alive already, so there is room for three of the twenty.
    e.maxParticles = 10;
    e.Burst(20);
    EXPECT_EQ(e.liveCount(), 10u) << "a burst stops at the cap";
    frames(50);
    EXPECT_EQ(e.liveCount(), 10u) << "the steady rate stops at the cap";

    // Both calls are needed: Clear removes the live particles, and Stop keeps the rate from making
    // new ones.
    e.Clear();
    e.Stop();
    frames(50);
    EXPECT_EQ(e.liveCount(), 0u);
    e.Burst(3);
    EXPECT_EQ(e.liveCount(), 3u) << "bursts work while stopped";
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLivesAndTheRateRefillsThem) {
    start();
    auto& e = emitter();
    // Switched off before the first frame, so that the burst is the sole source of particles.
    e.emitting = false;
    e.lifetime = {0.5f, 0.5f};
    e.Burst(4);
    // The two checks straddle the 0.5 s life: 24 frames end just before it, and 26 make 0.52 s.
    frames(24);  // 0.48 s
    EXPECT_EQ(e.liveCount(), 4u);
    frames(2);
    EXPECT_EQ(e.liveCount(), 0u);

    // Steady state: rate × lifetime alive.
    e.rate = 20;
    e.Play();
    // Two seconds are four lifetimes, long enough to settle at 20 × 0.5 = 10; births and deaths
    // falling in the same frame explain the tolerance of one.
    frames(100);
    EXPECT_NEAR(double(e.liveCount()), 10.0, 1.0);

    // Prewarmed, the steady state is there from the first frame, at the place the emitter has
    // by then.
    auto& warm = emitter();
    warm.lifetime = {0.5f, 0.5f};
    warm.rate = 20;
    warm.prewarm = 2;
    // Switching the object off and on enables the emitter again, this time with the prewarm and
    // rate set above.
    warm.object().setActive(false);
    warm.object().setActive(true);
    // Moved after enabling but before the frame. Bounds centred on 1 show that the prewarmed
    // particles were placed by the later position.
    warm.object().setPosition({1, 0, 0});
    frame();
    EXPECT_NEAR(double(warm.liveCount()), 10.0, 1.0);
    EXPECT_NEAR(warm.worldBounds().x + warm.worldBounds().w / 2, 1, 0.1f);
}

TEST_F(Particles, EveryStartValueLiesInItsRangeAndTheConeFollowsRotationAndMirror) {
    start();
    auto& e = emitter();
    e.emitting = false;
    e.lifetime = {0.5f, 2};
    e.speed = {1, 3};
    e.size = {0.1f, 0.4f};
    e.direction = 90;
    e.spread = 60;  // 60..120 degrees
    e.color = {1, 0, 0, 1};
    // Each particle's colour lies between the two. Red is 1 in both and must come out exact, while
    // green may be anything from 0 to 1.
    e.colorRange = {1, 1, 0, 1};
    // The box is centred on the emitter, so width 2 means x from -1 to 1, and height 0 pins y.
    e.area = {2, 0};
    // No frame runs before the checks, so they see the values at birth. With 200 even draws about
    // 20 fall in each outer tenth of the box, which makes the 0.8 limits easy to reach.
    e.Burst(200);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : e.particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 2.0f);
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.4f);
        const float v = p.velocity.length();
        EXPECT_GE(v, 1 - 1e-4f);
        EXPECT_LE(v, 3 + 1e-4f);
        // Dividing by the degree factor turns radians into degrees. Angles near 90 are far from
        // the jump at ±180, so plain comparisons work.
        const float angle = std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
        EXPECT_GE(angle, 60 - 1e-3f);
        EXPECT_LE(angle, 120 + 1e-3f);
        EXPECT_FLOAT_EQ(p.color.r, 1);
        EXPECT_GE(p.color.g, 0);
        EXPECT_LE(p.color.g, 1);
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        EXPECT_FLOAT_EQ(p.position.y, 0);
    }
    EXPECT_GE(minX, -1);
    EXPECT_LE(maxX, 1);
    EXPECT_LT(minX, -0.8f) << "the birth box is used from end to end";
    EXPECT_GT(maxX, 0.8f);

    // Turned a quarter to the left, the cone points left; mirrored, a rightward cone points left.
    e.Clear();
    e.spread = 0;
    e.speed = {1, 1};
    // The direction is still 90, and the object's 90 on top makes 180: straight left.
    e.object().setRotation(90);
    e.Burst(1);
    EXPECT_NEAR(e.particles()[0].velocity.x, -1, 1e-3f);
    EXPECT_NEAR(e.particles()[0].velocity.y, 0, 1e-3f);
    e.Clear();
    // The rotation is undone so that the mirror alone has to turn the cone.
    e.object().setRotation(0);
    e.direction = 0;
    e.object().setLocalScale({-1, 1, 1});
    e.Burst(1);
    EXPECT_LT(e.particles()[0].velocity.x, 0);
}

// Without a spread one burst leaves one way at the speeds it drew.
TEST_F(Particles, WithoutASpreadABurstLeavesOneWayAtItsOwnSpeeds) {
    start();
    auto& e = emitter();
    e.emitting = false;
    e.direction = 30;
    e.speed = {1, 4};
    e.Burst(20);
    // The unit vector at 30 degrees, about (0.87, 0.5). Velocity must equal it times the
    // particle's own speed, which checks direction apart from speed.
    const Vec2 way{std::cos(30 * kDegToRad), std::sin(30 * kDegToRad)};
    float slowest = 1e9f, fastest = 0;
    for (const auto& p : e.particles()) {
        const float v = p.velocity.length();
        EXPECT_NEAR(p.velocity.x, way.x * v, 1e-5f);
        EXPECT_NEAR(p.velocity.y, way.y * v, 1e-5f);
        slowest = std::min(slowest, v), fastest = std::max(fastest, v);
    }
    EXPECT_LT(slowest, 2) << "each particle draws its own speed";
    EXPECT_GT(fastest, 3);
}

// A particle keeps the spin it was born with: those born spinning turn on after the emitter
// stops giving spin, those born without stay unturned.
TEST_F(Particles, ParticlesKeepTheSpinTheyWereBornWith) {
    start();
    auto& e = emitter();
    e.emitting = false;
    e.Burst(3);
    frames(5);
    for (const auto& p : e.particles()) EXPECT_EQ(p.angle, 0);
    // Set between bursts, so the order of birth gives indices 0..2 without spin, 3 and 4 with 90
    // degrees a second, and 5 without.
    e.spin = {90, 90};
    e.Burst(2);
    e.spin = {0, 0};
    e.Burst(1);
    // Fatal, because the loop below indexes six particles.
    ASSERT_EQ(e.liveCount(), 6u);
    // Angles are compared with those at birth, so a starting angle other than zero does not
    // disturb the check. Index by index this works because none of the six dies in the meantime.
    std::vector<float> born;
    for (const auto& p : e.particles()) born.push_back(p.angle);
    frames(50);  // a second
    for (std::size_t i = 0; i < 6; ++i) {
        const bool spins = i == 3 || i == 4;
        EXPECT_NEAR(e.particles()[i].angle, born[i] + (spins ? 90.0f : 0.0f), 1e-3f) << i;
        if (!spins) {
            // Exact, where the check above allows a small error: an unspun particle must not turn
            // at all.
            EXPECT_EQ(e.particles()[i].angle, 0) << i;
        }
    }
}

TEST_F(Particles, GravityAndDragMoveParticlesAndSizeAndColourFollowTheirAge) {
    start();
    auto& e = emitter();
    e.emitting = false;
    // Without a starting speed, gravity alone makes the motion.
    e.speed = {0, 0};
    e.gravity = {0, -10};
    e.lifetime = {2, 2};
    e.size = {1, 1};
    e.endSize = 0;
    e.color = e.colorRange = {1, 0.5f, 0, 1};
    e.Burst(1);
    frames(50);  // 1 s
    const auto& p = e.particles()[0];
    EXPECT_NEAR(p.velocity.y, -10, 1e-3f);
    // The exact fall is ½ × 10 × 1² = 5. Adding speed frame by frame gives about 5.1 or 4.9, which
    // the tolerance admits.
    EXPECT_NEAR(p.position.y, -5, 0.15f);
    EXPECT_NEAR(e.sizeOf(p), 0.5f, 1e-3f) << "half way to the end size at half its life";
    const Color c = e.colorOf(p);
    EXPECT_NEAR(c.r, 1, 1e-3f) << "the default end tint only fades";
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);

    auto& slowed = emitter();
    slowed.emitting = false;
    slowed.speed = {4, 4};
    slowed.direction = 0;
    slowed.drag = 2;
    slowed.Burst(1);
    frames(50);
    // Decay at rate 2 leaves about 4 × e^-2 = 0.54 after a second, under the limit of 0.8.
    EXPECT_LT(slowed.particles()[0].velocity.x, 4 * 0.2f) << "drag takes most of the speed in a second";
    EXPECT_GT(slowed.particles()[0].velocity.x, 0);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesComeAlong) {
    start();
    auto& world = emitter();
    auto& local = emitter();
    local.worldSpace = false;
    // Both particles are born with the emitters at the origin and have no speed, so a later
    // difference comes from the space they live in.
    for (ParticleEmitter* e : {&world, &local}) {
        e->emitting = false;
        e->speed = {0, 0};
        e->Burst(1);
    }
    world.object().setPosition({3, 0, 0});
    local.object().setPosition({3, 0, 0});
    frame();
    EXPECT_NEAR(world.worldPosition(world.particles()[0]).x, 0, 1e-4f);
    EXPECT_NEAR(local.worldPosition(local.particles()[0]).x, 3, 1e-4f);
    EXPECT_NEAR(world.worldBounds().x + world.worldBounds().w / 2, 0, 1e-4f);

    // A moving emitter spreads one frame's births along its way instead of piling them up.
    world.Clear();
    world.rate = 500;  // 10 a frame
    world.emitting = true;
    // Run at rest at x = 3, so that the next frame's path starts there.
    frame();
    world.object().setPosition({5, 0, 0});
    // Drops what was born at x = 3, leaving the births of the moving frame. Ten spaced evenly from
    // 3 to 5 lie at 3.2, 3.4 and so on up to 5.
    world.Clear();
    frame();
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : world.particles())
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
    EXPECT_EQ(world.liveCount(), 10u);
    EXPECT_LT(minX, 3.5f);
    EXPECT_NEAR(maxX, 5, 1e-4f);
}

TEST_F(Particles, ScaledTimeZeroFreezesThemAndTheGameRandomIsLeftAlone) {
    start();
    // The seed has to match the one the engine starts with. One number drawn by the emitter from
    // the engine's generator would put the two sequences out of step.
    Random reference(1);
    auto& e = emitter();
    e.rate = 50;
    // The particles need a speed, or an unchanged position would prove nothing about frozen time.
    e.speed = {1, 1};
    frames(10);
    const std::size_t live = e.liveCount();
    const Vec2 first = e.particles()[0].position;
    engine->setTimeScale(0);
    frames(10);
    EXPECT_EQ(e.liveCount(), live);
    EXPECT_EQ(e.particles()[0].position, first);
    EXPECT_EQ(engine->random().next(), reference.next()) << "particles drew from the game's random";
}

TEST_F(Particles, AFileSetsTheFieldsAndAnimationsCallBurstByName) {
    dir.write("assets/scenes/Smoke.json", R"({"objects": [
        {"name": "Smoke", "position": [1, 2],
         "components": [{"type": "ParticleEmitter", "fields": {
            "emitting": false, "burstOnEnable": 6, "maxParticles": 8, "lifetime": [3, 4],
            "speed": [0.5, 1], "direction": 45, "spread": 10, "size": [0.2, 0.3],
            "color": [1, 0.5, 0, 1], "colorRange": "#ffff00", "gravity": [0, 1], "drag": 0.5,
            "endSize": 2, "endTint": [0, 0, 0, 0], "sprite": "test/white", "sortingOrder": 4,
            "worldSpace": false, "area": [1, 1], "spin": [-90, 90], "seed": 3, "rate": 2}}]}]})");
    // A fresh engine without a renderer is enough, as nothing is drawn. The render types must be
    // registered before loading, since the file names its component by type.
    engine = std::make_unique<Engine>(EngineConfig{root, 1, false});
    registerRenderTypes(engine->types());
    engine->loadSceneFile(root / "scenes" / "Smoke.json", 0, "Smoke");
    auto* e = engine->findComponent<ParticleEmitter>("Smoke");
    ASSERT_NE(e, nullptr);
    // Checked before a frame has run and with emitting false, so the count comes from enabling
    // alone.
    EXPECT_EQ(e->liveCount(), 6u) << "the burst on enable";
    EXPECT_EQ(e->sortingOrder, 4);
    EXPECT_FALSE(e->worldSpace);
    ASSERT_NE(e->sprite, nullptr);
    EXPECT_EQ(e->sprite->name, "test/white");
    EXPECT_TRUE(invokeOperation(e->object(), "Burst", Arg{5}));
    // 6 + 5 would be 11; maxParticles from the file cuts it to 8.
    EXPECT_EQ(e->liveCount(), 8u) << "the cap";
    EXPECT_TRUE(invokeOperation(e->object(), "Clear"));
    EXPECT_EQ(e->liveCount(), 0u);

    dir.write("assets/scenes/Bad.json", R"({"objects": [{"name": "Smoke",
         "components": [{"type": "ParticleEmitter", "fields": {"lifetime": "long"}}]}]})");
    // Text where a range belongs must fail the load with a message naming the field, not leave a
    // default in place.
    EXPECT_THAT([&] { engine->loadSceneFile(root / "scenes" / "Bad.json", 0, "Bad"); },
                ::testing::ThrowsMessage<LoadError>(::testing::HasSubstr("lifetime")));
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    start();
    // A and B share a seed, and C sets none. The full circle and the speed range make velocity
    // depend on the random draws, so equal velocities mean equal sequences.
    dir.write("assets/scenes/Two.json", R"({"objects": [
        {"name": "A", "components": [{"type": "ParticleEmitter", "fields": {"seed": 9, "burstOnEnable": 5, "spread": 360, "speed": [0, 5]}}]},
        {"name": "B", "components": [{"type": "ParticleEmitter", "fields": {"seed": 9, "burstOnEnable": 5, "spread": 360, "speed": [0, 5]}}]},
        {"name": "C", "components": [{"type": "ParticleEmitter", "fields": {"burstOnEnable": 5, "spread": 360, "speed": [0, 5]}}]}]})");
    engine->loadSceneFile(root / "scenes" / "Two.json", 0, "Two");
    auto* ea = engine->findComponent<ParticleEmitter>("A");
    auto* eb = engine->findComponent<ParticleEmitter>("B");
    auto* ec = engine->findComponent<ParticleEmitter>("C");
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ea->particles()[i].velocity, eb->particles()[i].velocity);
    }
    EXPECT_NE(ea->particles()[0].velocity, ec->particles()[0].velocity);
}

// With the 16×16 image and half-height 2, a particle of size 1 at the origin covers image pixels
// 6..9 in both directions.
TEST_F(Particles, ParticlesDrawAsOneBatchAmongTheSpritesByOrder) {
    start();
    auto& e = emitter();
    e.emitting = false;
    e.speed = {0, 0};
    e.size = {1, 1};
    e.color = e.colorRange = kRed;
    // An end tint of opaque white leaves the colour unchanged with age, so the pixels can be
    // compared with plain red.
    e.endTint = {1, 1, 1, 1};
    e.Burst(1);
    auto& blue = sprite("test/blue", {}, 1);
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlue)) << "the sprite's higher order is on top";
    e.sortingOrder = 2;
    frame();
    EXPECT_TRUE(near(px(6, 6), kRed)) << str(px(6, 6));
    EXPECT_TRUE(near(px(9, 9), kRed)) << str(px(9, 9));
    // Hidden because the blue sprite would otherwise cover the pixels just outside the square that
    // should be black.
    blue.hide();
    frame();
    EXPECT_TRUE(near(px(5, 8), kBlack)) << "nothing outside the square";
    EXPECT_TRUE(near(px(10, 8), kBlack));

    // Half faded over the blue: the default end tint halves the alpha at half the life.
    blue.show();
    e.Clear();
    // The 50 frames below are one second, half of this life, so alpha is 0.5 and red over blue
    // mixes to half of each.
    e.lifetime = {2, 2};
    e.endTint = {1, 1, 1, 0};
    e.Burst(1);
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_TRUE(near(px(8, 8), {0.5f, 0, 0.5f, 1}, 0.04f)) << str(px(8, 8));

    // Additive light: red on blue makes magenta, whatever the order.
    e.Clear();
    // The fade is taken out again, or the added red would already be slightly below full.
    e.endTint = {1, 1, 1, 1};
    e.additive = true;
    e.Burst(1);
    frame();
    EXPECT_TRUE(near(px(8, 8), {1, 0, 1, 1})) << str(px(8, 8));

    // Out of the camera's view, nothing is drawn and nothing breaks.
    e.object().setPosition({50, 0, 0});
    // Clearing matters after the move: these particles live in world space, so the old one would
    // stay in view at the origin and keep adding red.
    e.Clear();
    e.Burst(1);
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlue));
}

TEST_F(Particles, ASpriteGivesEveryParticleItsPicture) {
    start();
    auto& e = emitter();
    e.emitting = false;
    e.speed = {0, 0};
    e.size = {1, 1};
    e.endTint = {1, 1, 1, 1};
    // The square covers pixels 6..9, so each quadrant of the picture gets 2 × 2 of them. The four
    // corners checked below would come out swapped if the picture were flipped either way.
    e.sprite = engine->assets().get<Sprite>("test/quad");
    e.Burst(1);
    frame();
    EXPECT_TRUE(near(px(6, 6), kRed)) << str(px(6, 6));
    EXPECT_TRUE(near(px(9, 6), kBlue)) << str(px(9, 6));
    EXPECT_TRUE(near(px(6, 9), kGreen)) << str(px(6, 9));
    EXPECT_TRUE(near(px(9, 9), kWhite)) << str(px(9, 9));
}

}  // namespace
}  // namespace booster::test
