// Dying: how each kind of enemy dies by each kind of hit, what the death changes at once, that
// it happens only once, and that a dying enemy neither hurts nor can be stomped.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/EnemyWorld.h"

namespace booster::test {
namespace {

struct DeathCase {
    const char* name;
    bool isGroundEnemy;
    bool fallFromScreen;
    bool expectSquashed;
};

TEST(EnemyDeath, AStompedGroundEnemyLiesFlatAndEverythingElseHopsAndFalls) {
    const DeathCase cases[] = {
        {"ground enemy, stomped", true, false, true},
        {"ground enemy, hit by a weapon", true, true, false},
        {"flying enemy, stomped", false, false, false},
        {"flying enemy, hit by a weapon", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyWorld w;
        w.addBox("Ground", {0, -0.5f}, {20, 1});
        // Ground enemies walk on the ground under gravity; flyers hang in the air on a kinematic
        // body, which the death must make fall.
        EnemySetup s{.moveSpeed = 1.5f, .isGroundEnemy = c.isGroundEnemy, .deathDuration = 1.5f};
        Vec2 start{0, 0.4f};
        if (c.isGroundEnemy) {
            s.gravityScale = 1;
        } else {
            s.bodyType = BodyType::Kinematic;
            start = {0, 3};
        }
        Enemy_Behaviour& e = w.addEnemy(start, s);
        Ref<SceneObject> object(&e.object());
        Body& body = EnemyWorld::bodyOf(e);
        w.frames(20);
        ASSERT_TRUE(e.isAlive);
        ASSERT_NE(body.velocity().x, 0);
        const Vec2 at = e.object().position().xy();
        const int orderAlive = e.object().get<SpriteRenderer>()->sortingOrder;

        e.DestroyEnemy(c.fallFromScreen);
        // Everything up to the wait happens inside the call.
        EXPECT_FALSE(e.isAlive);
        for (Collider* col : e.object().getAll<Collider>()) EXPECT_TRUE(col->isTrigger());
        EXPECT_FALSE(e.object().get<Animator>()->enabled());
        EXPECT_EQ(e.object().get<SpriteRenderer>()->sprite, e.deathFrame);
        EXPECT_EQ(e.object().layer(), w.engine.layers().index("Default"));
        EXPECT_EQ(body.bodyType(), BodyType::Dynamic);
        EXPECT_TRUE(e.dieSound->isPlaying());
        const int order = e.object().get<SpriteRenderer>()->sortingOrder;
        if (c.expectSquashed) {
            EXPECT_EQ(body.velocity(), (Vec2{0, 0}));
            EXPECT_FLOAT_EQ(body.gravityScale(), 0);
            EXPECT_EQ(order, orderAlive);  // lying on the floor, drawn as it walked
        } else {
            EXPECT_LT(order, 0) << "a corpse falling through the floor is drawn over it";
            EXPECT_NEAR(body.velocity().x, 0, 1e-5f);
            EXPECT_NEAR(body.velocity().y, 2, 1e-4f);  // impulse 2 on a mass of 1
            EXPECT_FLOAT_EQ(body.gravityScale(), 1);
        }

        float highest = at.y, lowest = at.y;
        for (int f = 0; f < 70; ++f) {  // 1.4 s, just short of the death's length
            w.frames(1);
            highest = std::max(highest, e.object().position().y);
            lowest = std::min(lowest, e.object().position().y);
            EXPECT_EQ(e.object().get<SpriteRenderer>()->sprite, e.deathFrame) << "frame " << f;
        }
        ASSERT_TRUE(object) << "removed before its death was over";
        if (c.expectSquashed) {
            EXPECT_NEAR(e.object().position().x, at.x, 1e-4f);
            EXPECT_NEAR(e.object().position().y, at.y, 1e-4f);
        } else {
            EXPECT_GT(highest, at.y + 0.15f);  // the hop
            EXPECT_LT(lowest, at.y - 3);       // through the ground and on down
            EXPECT_NEAR(e.object().position().x, at.x, 1e-4f);
        }
        w.frames(8);
        EXPECT_FALSE(object) << "still there after its death";
    }
}

TEST(EnemyDeath, ADyingEnemyIgnoresFurtherHits) {
    EnemyWorld w;
    Enemy_Behaviour& e = w.addEnemy({0, 3}, {.isGroundEnemy = true, .gravityScale = 0, .deathDuration = 1});
    Ref<SceneObject> object(&e.object());
    w.frames(2);
    e.DestroyEnemy(true);
    e.DestroyEnemy(true);  // same frame: one hop, not two
    EXPECT_NEAR(EnemyWorld::bodyOf(e).velocity().y, 2, 1e-4f);
    w.frames(25);
    // A stomp later on must neither squash it in mid-fall nor restart its clock.
    e.DestroyEnemy(false);
    EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).gravityScale(), 1);
    EXPECT_LT(EnemyWorld::bodyOf(e).velocity().y, 0);
    w.frames(26);
    EXPECT_FALSE(object);
}

// Counts the solid contacts that begin with objects tagged "Enemy".
class ContactCounter : public Component {
  public:
    int enemyContacts = 0;

  protected:
    void onContactBegin(const Contact& c) override {
        if (c.other && c.other->compareTag("Enemy")) ++enemyContacts;
    }
};

// A stand-in for the player: a solid body on the player's layer, standing on the ground, that
// records its contacts.
ContactCounter& addStandIn(EnemyWorld& w, float x) {
    SceneObject& o = w.engine.createObject("Player");
    o.setTag("Player");
    o.setLayer(std::string_view("Player"));
    o.setPosition({x, 0.6f, 0});
    o.add<Body>().setFixedRotation(true);
    o.add<BoxCollider>().setSize({0.6f, 1.2f});
    return o.add<ContactCounter>();
}

// The stomp probe's question: is there anything on the enemy layer just below a point?
bool enemyBelow(EnemyWorld& w, float x) {
    return w.physics->boxcast({x, 1.5f}, {0.3f, 0.3f}, 0, {0, -1}, 1, w.engine.layers().mask({"Enemy"}))
        .has_value();
}

TEST(EnemyDeath, ALiveEnemyWalkingIntoThePlayerTouchesIt) {
    EnemyWorld w;
    w.addBox("Ground", {0, -0.5f}, {40, 1});
    ContactCounter& player = addStandIn(w, 3);
    Enemy_Behaviour& e = w.addEnemy({0, 0.4f}, {.moveSpeed = 2, .gravityScale = 1});
    w.frames(1);
    EXPECT_TRUE(enemyBelow(w, EnemyWorld::x(e)));
    w.seconds(2);
    EXPECT_GE(player.enemyContacts, 1);
}

TEST(EnemyDeath, ADyingEnemyNeitherTouchesThePlayerNorCanBeStompedAgain) {
    EnemyWorld w;
    w.addBox("Ground", {0, -0.5f}, {40, 1});
    ContactCounter& player = addStandIn(w, 3);
    Enemy_Behaviour& e = w.addEnemy({0, 0.4f}, {.moveSpeed = 2, .gravityScale = 1, .deathDuration = 5});
    w.frames(10);
    ASSERT_TRUE(enemyBelow(w, EnemyWorld::x(e)));
    e.DestroyEnemy(false);  // squashed: it lies where it is
    EXPECT_FALSE(enemyBelow(w, EnemyWorld::x(e)));
    // Carry it through the player by hand: the player must feel nothing.
    for (int f = 0; f < 100; ++f) {
        e.object().translate({0.05f, 0, 0});
        w.frames(1);
    }
    EXPECT_GT(EnemyWorld::x(e), 4);
    EXPECT_EQ(player.enemyContacts, 0);
}

}  // namespace
}  // namespace booster::test
