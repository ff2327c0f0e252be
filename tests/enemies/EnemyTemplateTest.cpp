// The two enemy templates as a level includes them: built from their files with the real
// controllers, sprites and sound, walking (or flying) on their own in the frame loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/EnemyWorld.h"
#include "platform/core/Template.h"

namespace booster::test {
namespace {

Enemy_Behaviour& spawn(EnemyWorld& w, const char* name, Vec2 at) {
    SceneObject& o = w.engine.instantiate(*w.engine.assets().get<Template>(name), Vec3{at, 0});
    Enemy_Behaviour* e = o.get<Enemy_Behaviour>();
    EXPECT_NE(e, nullptr);
    EXPECT_EQ(o.tag(), "Enemy");
    EXPECT_EQ(o.layer(), w.engine.layers().index("Enemy"));
    return *e;
}

TEST(EnemyTemplates, TheGermWalksTheGroundAnimatedAndTurnsAtAWall) {
    EnemyWorld w;
    w.addBox("Ground", {0, -0.5f}, {20, 1});
    w.addBox("Wall", {-4.5f, 1}, {1, 2});  // its face at x = -4
    Enemy_Behaviour& e = spawn(w, "Enemy_Germ", {0, 0.5f});
    auto* sprite = e.object().get<SpriteRenderer>();
    w.frames(1);
    const float speed = e.moveSpeed;
    ASSERT_GT(speed, 0);
    EXPECT_EQ(e.direction.x, -1);

    // Its own collider does not turn it: it walks left on the ground, its walk frames playing.
    std::vector<std::string> shown;
    for (int f = 0; f < 40; ++f) {
        w.frames(1);
        if (sprite->sprite && std::find(shown.begin(), shown.end(), sprite->sprite->name) == shown.end())
            shown.push_back(sprite->sprite->name);
    }
    EXPECT_LT(EnemyWorld::x(e), -speed * 0.7f);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_NEAR(e.object().position().y, 0.5f, 0.05f);
    EXPECT_GE(shown.size(), 3u);
    for (const auto& name : shown) EXPECT_TRUE(name.starts_with("enemies/germ_walk_")) << name;

    // At the wall it turns and walks back, never having reached it.
    float leftmost = 0;
    for (int f = 0; f < 250; ++f) {
        w.frames(1);
        leftmost = std::min(leftmost, EnemyWorld::x(e));
    }
    EXPECT_GT(leftmost - 0.4f, -4);
    EXPECT_EQ(e.direction.x, 1);
    EXPECT_FALSE(sprite->flipX);

    e.DestroyEnemy(false);
    EXPECT_EQ(sprite->sprite->name, "enemies/germ_dead");
    EXPECT_TRUE(e.dieSound->isPlaying());
}

TEST(EnemyTemplates, TheFlyerHoldsItsHeightAlongItsBandAndFallsWhenKilled) {
    EnemyWorld w;
    w.addBox("Ground", {0, -0.5f}, {40, 1});
    Enemy_Behaviour& e = spawn(w, "Enemy_Flyer", {2, 3});
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 300; ++f) {
        w.frames(1);
        lo = std::min(lo, EnemyWorld::x(e));
        hi = std::max(hi, EnemyWorld::x(e));
        ASSERT_NEAR(e.object().position().y, 3, 1e-3f) << "frame " << f;
    }
    EXPECT_NEAR(lo, 2, 0.1f);
    EXPECT_NEAR(hi, 2 + e.maxXPatrol, 0.1f);

    Ref<SceneObject> object(&e.object());
    e.DestroyEnemy(false);  // a stomp: flyers fall however they die
    EXPECT_EQ(e.object().get<SpriteRenderer>()->sprite->name, "enemies/flyer_dead");
    w.seconds(1);
    EXPECT_LT(e.object().position().y, 0) << "fell through the ground";
    w.seconds(e.deathDuration);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace booster::test
