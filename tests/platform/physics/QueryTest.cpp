/*
 * Checks what rays, swept boxes and overlap tests report about colliders placed at known spots, so
 * that each expected distance can be worked out by hand. Most tests query straight after placing
 * or changing colliders, without a step, because queries must answer for the present state and not
 * for the last step's. The GroundProbe tests repeat the player's own downward sweep to pin down
 * how far it reaches and what it can see. Box sizes are full widths and heights, while the extents
 * in Bounds are halves.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace booster::test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastReportsTheFirstHitWithPointNormalAndDistance) {
    wall("near", {0, 0}, {4, 1});  // top at y = 0.5
    wall("far", {0, -5}, {4, 1});
    // The direction has length 2, yet the distance comes back in world units: from y = 3 down to
    // the top at 0.5 is 2.5. The length of the direction must not scale the result, and the
    // maximum of 2.4 further down falls just short of the same surface.
    auto hit = physics.raycast({0, 3}, {0, -2}, 10, mask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "near");
    EXPECT_EQ(hit->collider, engine.find("near")->get<BoxCollider>());
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    EXPECT_FALSE(physics.raycast({0, 3}, {0, -1}, 2.4f, mask({"Ground"})));
    EXPECT_FALSE(physics.raycast({0, 3}, {0, 1}, 10, mask({"Ground"})));
}

TEST_F(QueryTest, QueriesStartingInsideAColliderReportItAtDistanceZero) {
    wall("block", {0, 0}, {2, 2});
    auto ray = physics.raycast({0.2f, 0.3f}, {1, 0}, 5, mask({"Ground"}));
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object->name(), "block");
    EXPECT_FLOAT_EQ(ray->distance, 0);
    // A ray that starts inside crosses no surface on its way in, so the point is the start itself
    // and the normal is the reverse of the ray's direction.
    EXPECT_EQ(ray->point, (Vec2{0.2f, 0.3f}));
    EXPECT_EQ(ray->normal, (Vec2{-1, 0}));

    auto sweep = physics.boxcast({0.5f, 0}, {0.5f, 0.5f}, 0, {0, -1}, 5, mask({"Ground"}));
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->object->name(), "block");
    EXPECT_FLOAT_EQ(sweep->distance, 0);
    // A box that only straddles the edge overlaps too.
    auto edge = physics.boxcast({1.2f, 0}, {0.5f, 0.5f}, 0, {1, 0}, 5, mask({"Ground"}));
    // The box spans x from 0.95 to 1.45 and the block ends at 1, so they share a strip 0.05 wide.
    // The sweep moves away from the block and must report it all the same.
    ASSERT_TRUE(edge);
    EXPECT_FLOAT_EQ(edge->distance, 0);
}

TEST_F(QueryTest, AnIgnoredColliderIsPassedOverAlsoWhenTheQueryStartsInsideIt) {
    BoxCollider& self = wall("self", {0, 0}, {1, 2});
    wall("next", {2, 0}, {1, 2});
    wall("below", {0, -2}, {4, 1});
    // The ray starts at the centre of "self". Passing that collider in leaves "next", whose left
    // side is at 2 - 0.5 = 1.5.
    auto ray = physics.raycast({0, 0}, {1, 0}, 3, mask({"Ground"}), &self);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object->name(), "next");
    EXPECT_NEAR(ray->distance, 1.5f, 1e-4f);
    auto inside = physics.raycast({0, 0}, {1, 0}, 3, mask({"Ground"}));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->object->name(), "self");  // without it, the start inside wins
    auto sweep = physics.boxcast({0, 0}, {0.5f, 0.5f}, 0, {0, -1}, 3, mask({"Ground"}), &self);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->object->name(), "below");
    // The swept box's lower edge starts at -0.25 and the top of "below" is at -1.5, which leaves
    // 1.25 to travel.
    EXPECT_NEAR(sweep->distance, 1.25f, 0.01f);
    EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 3, mask({"Ground"}), &self));
    EXPECT_EQ(physics.overlapPoint({0, 0}, mask({"Ground"}), &self), nullptr);
}

TEST_F(QueryTest, MasksAndTriggerSettingChooseWhatIsHit) {
    wall("ground", {0, -2}, {10, 1}, "Ground");
    wall("enemy", {0, 0}, {1, 1}, "Enemy");
    wall("zone", {0, 2}, {1, 1}, "Zone").setTrigger(true);
    struct Case {
        std::vector<std::string> layers;
        bool hitTriggers;
        const char* expected;  // first object down from y = 5, or "" for none
    };
    // From the top down stand the zone at y = 2, the enemy at 0 and the ground at -2. With
    // triggers off the zone is passed over, not treated as the end of the search, so the enemy
    // behind it is found. Nothing is on the Player layer.
    const Case cases[] = {
        {{"Ground", "Enemy", "Zone"}, true, "zone"},
        {{"Ground", "Enemy", "Zone"}, false, "enemy"},
        {{"Ground"}, true, "ground"},
        {{"Player"}, true, ""},
    };
    for (const Case& c : cases) {
        physics.setQueriesHitTriggers(c.hitTriggers);
        auto ray = physics.raycast({0, 5}, {0, -1}, 20, mask(c.layers));
        auto sweep = physics.boxcast({0, 5}, {0.5f, 0.5f}, 0, {0, -1}, 20, mask(c.layers));
        auto over = physics.overlapPoint({0, 2}, mask(c.layers));
        EXPECT_EQ(ray ? ray->object->name() : "", c.expected);
        EXPECT_EQ(sweep ? sweep->object->name() : "", c.expected);
        // The point lies in the middle of the zone and in nothing else, so it must find something
        // in exactly the case where the ray stops at the zone. This shows that overlap tests
        // follow the mask and the trigger setting too.
        EXPECT_EQ(over != nullptr, std::string(c.expected) == "zone");
    }
}

TEST_F(QueryTest, SwitchedOffAndRemovedCollidersAreNotHit) {
    auto& a = wall("a", {0, 0}, {1, 1});
    auto& b = wall("b", {0, -2}, {1, 1});
    auto& c = wall("c", {0, -4}, {1, 1});
    // Casts down through all three boxes without a mask and without a step in between, so each
    // answer depends on the changes made so far and not on a refreshed world.
    auto first = [&] {
        auto hit = physics.raycast({0, 5}, {0, -1}, 20);
        return hit ? hit->object->name() : std::string();
    };
    EXPECT_EQ(first(), "a");
    a.setEnabled(false);
    EXPECT_EQ(first(), "b");
    b.object().setActive(false);
    EXPECT_EQ(first(), "c");
    engine.remove(c.object());  // gone at once, before the end of the frame
    EXPECT_EQ(first(), "");
    a.setEnabled(true);
    EXPECT_EQ(first(), "a");
}

TEST_F(QueryTest, ChangesMadeAfterAStepCountForTheNextQueryAtOnce) {
    // Between steps the queries decide from what the world's own shapes carry; a collider
    // retagged, switched off or removed since must still be seen as it is now.
    struct Case {
        // Labels the case in failure messages and becomes part of the target's name, which tells
        // the targets apart.
        const char* how;
        bool onChild;  // the collider sits on a child of a body, its fixture on the body
        std::function<void(Engine&, BoxCollider&)> change;
        const char* layerAfter;  // the layer it is found on afterwards; "" when gone
    };
    const Case cases[] = {
        {"retagged", false, [](Engine& e, BoxCollider& c) { c.object().setLayer(e.layers().index("Enemy")); },
         "Enemy"},
        {"retagged by name", false, [](Engine&, BoxCollider& c) { c.object().setLayer("Enemy"); }, "Enemy"},
        {"child retagged", true, [](Engine&, BoxCollider& c) { c.object().setLayer("Enemy"); }, "Enemy"},
        {"switched off", false, [](Engine&, BoxCollider& c) { c.setEnabled(false); }, ""},
        {"object switched off", false, [](Engine&, BoxCollider& c) { c.object().setActive(false); }, ""},
        {"object removed", false, [](Engine& e, BoxCollider& c) { e.remove(c.object()); }, ""},
        {"collider removed", false, [](Engine& e, BoxCollider& c) { e.remove(c); }, ""},
        {"child removed", true, [](Engine& e, BoxCollider& c) { e.remove(c.object()); }, ""},
    };
    float x = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        // Each case gets its own column, 10 apart, so targets left over from earlier cases are out
        // of reach of its queries.
        x += 10;
        const std::string name = std::string("target ") + k.how;
        BoxCollider* target = nullptr;
        if (k.onChild) {
            // The carrier has a body but no collider of its own. The child's box is therefore the
            // only thing to hit, and it is the child, not the carrier, that the queries must name.
            auto& carrier = object("carrier", {x, 0});
            carrier.add<Body>().setBodyType(BodyType::Kinematic);
            target = &object(name, {x, 0}, "Ground", &carrier).add<BoxCollider>();
        } else {
            target = &wall(name, {x, 0}, {1, 1});
        }
        // The step puts the target's shape into the world before the change. Without it the change
        // would come before the world had any older state to disagree with. The ray below then
        // makes sure the target was there to begin with.
        step();
        ASSERT_TRUE(physics.raycast({x, 5}, {0, -1}, 10, mask({"Ground"})));
        k.change(engine, *target);
        // Now, and again once the next step has brought the world up to date.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "before the step" : "after the step");
            for (const char* layerName : {"Ground", "Enemy"}) {
                const LayerMask m = mask({layerName});
                // An empty layerAfter equals neither name, so a collider that is gone must be
                // missing on both layers. A retagged one must be missing on Ground and found on
                // Enemy.
                const bool expected = std::string(layerName) == k.layerAfter;
                auto ray = physics.raycast({x, 5}, {0, -1}, 10, m);
                auto sweep = physics.boxcast({x, 5}, {0.5f, 0.5f}, 0, {0, -1}, 10, m);
                // Starts in the middle of the target, to cover the case of a query that begins
                // inside a collider as well as those that arrive from outside.
                auto inside = physics.raycast({x, 0}, {1, 0}, 0.1f, m);
                EXPECT_EQ(ray ? ray->object->name() : "", expected ? name : "") << layerName;
                EXPECT_EQ(sweep ? sweep->object->name() : "", expected ? name : "") << layerName;
                EXPECT_EQ(inside ? inside->object->name() : "", expected ? name : "") << layerName;
                EXPECT_EQ(physics.overlapPoint({x, 0}, m) != nullptr, expected) << layerName;
            }
            step();
        }
    }
}

// The player's ground probe: a box of half the collider's width and height, centred on the
// collider, swept straight down over rayDownLength.
class GroundProbe : public QueryTest {
  protected:
    void SetUp() override {
        wall("floor", {0, -0.5f}, {20, 1});  // top at y = 0
        auto& p = object("Player", {0, 1}, "Player");
        p.add<Body>();
        auto& cap = p.add<CapsuleCollider>();
        cap.setSize({1, 2});  // bottom at y = 0
        capsule = &cap;
    }
    std::optional<RayHit> probe(float rayDownLength, LayerMask m) {
        // The extents are half sizes but are passed on as the full size of the box. For the
        // capsule of 1 by 2 the box is 0.5 by 1, and around the centre at y = 1 it spans y from
        // 0.5 to 1.5.
        Bounds b = capsule->bounds();
        return physics.boxcast(b.center, b.extents, 0, {0, -1}, rayDownLength, m);
    }
    // Points at the collider that SetUp() adds to the player; the engine owns it.
    CapsuleCollider* capsule = nullptr;
};

TEST_F(GroundProbe, FindsGroundOnlyWhenTheSweepReachesPastAQuarterOfTheHeight) {
    Bounds b = capsule->bounds();
    EXPECT_NEAR(b.center.y, 1, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1, 1e-5f);
    // The swept box's lower edge starts e.y / 2 = 0.5 above the collider's bottom.
    struct Case {
        float rayDownLength;
        bool found;
    };
    // A reach of 0.45 stops 0.05 above the floor and 0.55 goes 0.05 past it. The reported distance
    // is the way to the contact, 0.5, and doesn't grow with the reach.
    for (Case c : {Case{0.1f, false}, Case{0.45f, false}, Case{0.55f, true}, Case{1.0f, true}}) {
        auto hit = probe(c.rayDownLength, mask({"Ground"}));
        EXPECT_EQ(hit.has_value(), c.found) << c.rayDownLength;
        if (hit) {
            EXPECT_EQ(hit->object->name(), "floor");
            EXPECT_NEAR(hit->distance, 0.5f, 0.01f);
            EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
            EXPECT_NEAR(hit->point.y, 0, 0.01f);
        }
    }
}

TEST_F(GroundProbe, SeesOnlyTheMiddleHalfOfTheWidthAndStartsInsideThePlayer) {
    // A post under the collider's outer quarter: inside the collider's width, outside the box.
    wall("post", {0.4f, -0.25f}, {0.1f, 0.5f}, "Enemy");
    // The box spans x from -0.25 to 0.25 and the post from 0.35 to 0.45, so the sweep passes
    // beside it. The stump, from 0.05 to 0.15, is in its way.
    EXPECT_FALSE(probe(1, mask({"Enemy"})));
    wall("stump", {0.1f, -0.25f}, {0.1f, 0.5f}, "Enemy");
    auto hit = probe(1, mask({"Enemy"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "stump");
    // A mask holding the player's own layer finds the player itself, at once.
    auto self = probe(1, mask({"Player", "Ground"}));
    ASSERT_TRUE(self);
    EXPECT_EQ(self->object->name(), "Player");
    EXPECT_FLOAT_EQ(self->distance, 0);
}

TEST_F(GroundProbe, StillFindsTheGroundAfterTheBodyHasSettled) {
    step(50);
    // After a second of simulation the player may rest slightly off its exact starting height. The
    // reach of 0.6 leaves 0.1 to spare, and the distance is allowed to differ by 0.02.
    auto hit = probe(0.6f, mask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 0.5f, 0.02f);
}

TEST_F(QueryTest, BoxcastReportsTheNearestHitAlongTheSweep) {
    wall("low", {0, -6}, {4, 1});
    // Spans x from 0.4 to 1.4 and has its top at -1.5. The sweep covers x from -0.5 to 0.5 with
    // its lower edge at -0.5, so it touches here after 1, well before it would reach "low" after
    // 5.
    wall("high", {0.9f, -2}, {1, 1});  // only the right part of the sweep meets it
    wall("behind", {0, 4}, {4, 1});
    auto hit = physics.boxcast({0, 0}, {1, 1}, 0, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "high");
    EXPECT_NEAR(hit->distance, 1, 0.01f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    // Turned by 45 degrees the box reaches half a diagonal down instead of half a side.
    auto turned = physics.boxcast({-1.5f, 0}, {1, 1}, 45, {0, -1}, 10);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->object->name(), "low");
    // The lowest corner hangs sqrt(0.5), about 0.71, below the centre, and the top of "low" is at
    // -5.5, which makes about 4.79. At x = -1.5 the turned box ends near -0.79, clear of "high".
    EXPECT_NEAR(turned->distance, 5.5f - std::sqrt(0.5f), 0.01f);
}

TEST_F(QueryTest, OverlapTests) {
    wall("box", {0, 0}, {2, 2});
    object("ball", {5, 0}, "Enemy").add<CircleCollider>().setRadius(1);
    EXPECT_EQ(physics.overlapPoint({0.9f, 0.9f})->object().name(), "box");
    // From the ball's centre this point is 0.6 away on both axes: 0.36 + 0.36 = 0.72, less than
    // the squared radius of 1. For the next point it is 0.64 + 0.64 = 1.28, which is outside.
    EXPECT_EQ(physics.overlapPoint({5.6f, 0.6f})->object().name(), "ball");
    EXPECT_EQ(physics.overlapPoint({5.8f, 0.8f}), nullptr);  // inside the ball's box, outside the ball
    // The circle reaches from x = 0.95 to 5.05, so it just crosses the box's side at 1 and goes
    // well into the ball, which starts at 4.
    EXPECT_EQ(physics.overlapCircleAll({3, 0}, 2.05f).size(), 2u);
    EXPECT_EQ(physics.overlapCircle({3, 0}, 2.05f, mask({"Enemy"}))->object().name(), "ball");
    EXPECT_EQ(physics.overlapCircle({3, 0}, 2.05f, mask({"Ground"}))->object().name(), "box");
    EXPECT_EQ(physics.overlapCircle({2.5f, 2.5f}, 0.6f), nullptr);
    // The size is a full width: 4 around x = 2.5 covers 0.5 to 4.5, which takes in the side of the
    // box at 1 and of the ball at 4.
    EXPECT_EQ(physics.overlapBoxAll({2.5f, 0}, {4, 1}, 0).size(), 2u);
    EXPECT_EQ(physics.overlapBoxAll({2.5f, 0}, {4, 1}, 0, mask({"Enemy"})).size(), 1u);
}

TEST_F(QueryTest, BoundsFollowOffsetScaleAndRotation) {
    auto& box = wall("box", {1, 2}, {2, 1});
    box.setOffset({1, 0});
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5f);
    EXPECT_NEAR(b.center.y, 2, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    // Scale applies before rotation, to the offset as well as the size. The offset {1, 0} becomes
    // {2, 0} and turns to {0, 2}, which puts the centre at {1, 4}. The size 2 by 1 becomes 4 by 2
    // and turns to 2 by 4, so the extents are {1, 2}.
    box.object().setLocalScale({2, 2, 1});
    box.object().setRotation(90);
    b = box.bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.center.y, 4, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.y, 2, 1e-5f);
    // The world agrees with the bounds after the next step.
    step();
    // The box now covers x from 0 to 2 and y from 2 to 6. The first two points lie 0.1 inside its
    // top and bottom, and the third lies 0.1 beyond its right side.
    EXPECT_EQ(physics.overlapPoint({1, 5.9f}), &box);
    EXPECT_EQ(physics.overlapPoint({1, 2.1f}), &box);
    EXPECT_EQ(physics.overlapPoint({2.1f, 4}), nullptr);

    auto& cap = object("cap", {0, 0}).add<CapsuleCollider>();
    cap.setSize({3, 1});
    cap.setDirection(CapsuleDirection::Horizontal);
    b = cap.bounds();
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_TRUE(cap.overlapPoint({1.4f, 0}));
    // The right end is a circle of radius 0.5 around {1, 0}. This point is about 0.64 from that
    // centre, so it is outside although the bounds contain it.
    EXPECT_FALSE(cap.overlapPoint({1.45f, 0.45f}));  // the rounded end
    cap.object().setLocalScale({2, 1, 1});
    cap.object().setRotation(90);
    b = cap.bounds();
    EXPECT_NEAR(b.extents.x, 1, 1e-5f);  // the ends' circles grow with the larger scale
    // The length 3 doubles to 6 and stands upright after the turn, which gives a half height of 3.
    EXPECT_NEAR(b.extents.y, 3, 1e-5f);

    auto& ball = object("ball", {4, 0}).add<CircleCollider>();
    ball.setRadius(0.5f);
    ball.setOffset({1, 0});
    // A circle stays a circle under uneven scale: the radius takes the larger scale by size, sign
    // ignored, so 0.5 * 3 = 1.5. The offset along x uses the x scale of 1 and moves the centre to
    // 5.
    ball.object().setLocalScale({1, -3, 1});
    b = ball.bounds();
    EXPECT_NEAR(b.center.x, 5, 1e-5f);
    EXPECT_NEAR(b.center.y, 0, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f);
}

}  // namespace
}  // namespace booster::test
