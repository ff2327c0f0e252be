// Lava pools throwing fireballs, through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "hazards/LavaWorld.h"
#include "platform/core/Log.h"

namespace booster::test {
namespace {

TEST(Lava, WithoutATemplateThePoolThrowsNothing) {
    LavaWorld w;
    w.standardLevel();
    // A null template must not stop the pool from finding its own collider, which is checked last.
    // Three seconds cover several one-second intervals.
    Lava_Behaviour& lava = w.addPool({30, 0}, 4, nullptr);
    lava.setEnabled(true);
    w.seconds(3);
    EXPECT_TRUE(w.fireballs().empty());
    EXPECT_EQ(lava.collider.get(), lava.object().get<BoxCollider>());
}

TEST(Lava, FireballsAppearInsideThePaddedWidthAndFlyToBothSidesWithOneUpwardPush) {
    // A fixed seed repeats the same draws on each run, so the range and share limits below cannot
    // fail by chance.
    LavaWorld w(11);
    w.standardLevel();
    Lava_Behaviour& lava = w.addPool({30, 2}, 4, w.floatingFireball());
    // Short intervals give a large sample, and the pool's 100 s lifetime keeps the early fireballs
    // from being removed before they are counted.
    lava.secondsBetweenFireballs = 0.02f;
    lava.fireballRotation = {0, 0, 30};
    lava.setEnabled(true);
    w.frames(400);

    // Positions are read before the fireballs move: their velocity tells how far they went.
    float minX = 1e9f, maxX = -1e9f;
    int left = 0, right = 0;
    const auto balls = w.fireballs();
    ASSERT_GE(balls.size(), 300u);
    for (Fireball_Behaviour* f : balls) {
        Body& body = *f->object().get<Body>();
        const Vec2 v = body.velocity();
        EXPECT_FLOAT_EQ(v.y, 6);
        // Only the side is drawn at random; the sideways strength is the same for each fireball.
        EXPECT_FLOAT_EQ(std::abs(v.x), 2);
        (v.x < 0 ? left : right)++;
        EXPECT_FLOAT_EQ(f->object().rotation(), 30);
        // Back to where it was thrown from: x moves by v.x per second since its throw.
        const float startX = f->object().position().x - v.x * (f->object().position().y - 2.5f) / 6;
        minX = std::min(minX, startX);
        maxX = std::max(maxX, startX);
    }
    // Half the width of 4 less a padding of 0.25 gives 1.75 to each side.
    EXPECT_GE(minX, 30 - 1.75f - 1e-3f);
    EXPECT_LE(maxX, 30 + 1.75f + 1e-3f);
    EXPECT_LT(minX, 30 - 1.5f);  // the whole range is used, not a narrower one
    EXPECT_GT(maxX, 30 + 1.5f);
    const double share = double(left) / double(left + right);
    // With 300 throws an even split varies by about 0.03, so these limits leave more than three
    // standard deviations.
    EXPECT_GT(share, 0.4);
    EXPECT_LT(share, 0.6);
}

TEST(Lava, ThrowsAtOnceThenEveryIntervalAndStandsStillWhilePaused) {
    LavaWorld w;
    w.standardLevel();
    Lava_Behaviour& lava = w.addPool({30, 0}, 4, w.floatingFireball());
    lava.secondsBetweenFireballs = 1;
    lava.setEnabled(true);
    EXPECT_EQ(w.fireballs().size(), 1u);  // in the enabling call
    w.seconds(0.9);
    EXPECT_EQ(w.fireballs().size(), 1u);
    w.seconds(0.2);
    EXPECT_EQ(w.fireballs().size(), 2u);

    // The pause begins about 0.1 s after the second throw. If those 5 s counted, more fireballs
    // would appear; instead the third comes about 0.9 s after time resumes.
    w.engine.setTimeScale(0);
    w.seconds(5);
    EXPECT_EQ(w.fireballs().size(), 2u);
    w.engine.setTimeScale(1);
    w.seconds(1);
    EXPECT_EQ(w.fireballs().size(), 3u);
}

TEST(Lava, SwitchingThePoolOffStopsTheThrowsAndOnAgainStartsOneSeries) {
    LavaWorld w;
    w.standardLevel();
    Lava_Behaviour& lava = w.addPool({30, 0}, 4, w.floatingFireball());
    lava.setEnabled(true);
    w.seconds(0.5);
    // Switched off halfway through an interval, so a wait that survived would show up as a second
    // throw.
    lava.setEnabled(false);
    w.seconds(3);
    EXPECT_EQ(w.fireballs().size(), 1u);

    lava.setEnabled(true);  // throws at once again
    EXPECT_EQ(w.fireballs().size(), 2u);
    w.seconds(1.1);
    // The new series adds one throw after a second. A series left from the first enabling would
    // bring the count above 3.
    EXPECT_EQ(w.fireballs().size(), 3u);  // one series, not two

    // Deactivating the whole object must stop the throws just as disabling the component does.
    lava.object().setActive(false);
    w.seconds(3);
    EXPECT_EQ(w.fireballs().size(), 3u);
}

TEST(Lava, EachFireballGoesAfterItsLifetimeOfScaledTime) {
    LavaWorld w;
    w.standardLevel();
    Lava_Behaviour& lava = w.addPool({30, 0}, 4, w.floatingFireball());
    // The long interval leaves a single fireball, so front() is certain to be the one followed.
    lava.secondsBetweenFireballs = 100;
    lava.fireballLifetimeInSeconds = 1;
    lava.setEnabled(true);
    Ref<SceneObject> first(&w.fireballs().front()->object());
    w.seconds(0.5);
    w.engine.setTimeScale(0);
    w.seconds(3);
    EXPECT_TRUE(first);
    w.engine.setTimeScale(1);
    // Scaled age is now 0.9 s, and 1.1 s after the next step, on either side of the 1 s lifetime.
    w.seconds(0.4);
    EXPECT_TRUE(first);
    w.seconds(0.2);
    EXPECT_FALSE(first);
}

TEST(Lava, ATemplateWithoutTheFireballComponentIsReportedAndNotLeftBehind) {
    LavaWorld w;
    w.standardLevel();
    TemplateRef rock =
        inlineTemplate(w.engine, {{"name", "Rock"}, {"components", nlohmann::json::array()}}, "Rock");
    std::vector<std::string> lines;
    // The capture must exist before the pool is enabled, because the first throw happens inside
    // that call. It writes to lines by reference, so lines is declared first and outlives it.
    booster::log::Capture capture([&](booster::log::Level, std::string_view m) { lines.emplace_back(m); });
    Lava_Behaviour& lava = w.addPool({30, 0}, 4, rock);
    lava.secondsBetweenFireballs = 0.1f;
    lava.setEnabled(true);
    w.seconds(1);
    EXPECT_EQ(w.engine.find("Rock"), nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("Rock"), std::string::npos);
}

}  // namespace
}  // namespace booster::test

namespace booster::test {
namespace {

TEST(LavaTemplates, ThePoolFromTheAssetsThrowsItsFireballsAndTheyGoAfterTheirLifetime) {
    LavaWorld w;
    w.standardLevel();
    SceneObject& pool = w.engine.instantiate(*w.engine.assets().get<Template>("Lava_Pool"), Vec3{30, 0, 0});
    EXPECT_TRUE(pool.compareTag("Lava"));
    // No frame has run yet: the pool from the assets starts enabled and throws while it is being
    // instantiated.
    ASSERT_EQ(w.fireballs().size(), 1u);
    Ref<SceneObject> first(&w.fireballs().front()->object());
    EXPECT_NEAR(first->position().y, 0.5f, 1e-4f);
    EXPECT_LE(std::abs(first->position().x - 30), 1.75f);
    w.seconds(4.9);
    EXPECT_TRUE(first);
    // Exactly one more throw in 4.9 s puts the shipped interval above 2.45 s and at most about 4.9
    // s.
    EXPECT_EQ(w.fireballs().size(), 2u);
    w.seconds(0.2);
    // Alive at 4.9 s and gone at 5.1 s, so the shipped lifetime must stay close to 5 s.
    EXPECT_FALSE(first);
}

}  // namespace
}  // namespace booster::test
