// Spiders: down to the ground, up to a ceiling, the breakable platforms it climbs through and the
// water and lava that send it back up.
#include <gtest/gtest.h>

#include "enemies/InfectionWorld.h"

namespace booster::test {
namespace {

// Tests name only the fields they change and the others keep these defaults. Designated
// initialisers must follow the declaration order, so moving a field breaks the callers.
struct SpiderSetup {
    float dropSpeed = 2, riseSpeed = 1, pause = 0.5f, lookAhead = 0.5f;
};

// A weightless spider on the "Enemy" layer probing the "Ground" layer; ground top at y = 0.
struct SpiderWorld : InfectionWorld {
    SpiderWorld() { addBox("Ground", {0, -0.5f}, {20, 1}); }

    Spider_Behaviour& addSpider(Vec2 at, const SpiderSetup& s = {}) {
        SceneObject& o = engine.createObject("Spider");
        o.setLayer(std::string_view("Enemy"));
        o.setPosition({at, 0});
        Body& body = o.add<Body>();
        // With no gravity the vertical speed is whatever the behaviour sets, so the tests can
        // compare it exactly with dropSpeed and riseSpeed.
        body.setGravityScale(0);
        body.setFixedRotation(true);
        o.add<CircleCollider>().setRadius(0.2f);
        Spider_Behaviour& sp = o.add<Spider_Behaviour>();
        sp.dropSpeed = s.dropSpeed;
        sp.riseSpeed = s.riseSpeed;
        sp.secondsBetweenStates = s.pause;
        // The spider itself is on "Enemy", outside this mask, and so are boxes and zones put on
        // other layers.
        sp.collidesWith = engine.layers().mask({"Ground"});
        sp.collisionLookAhead = s.lookAhead;
        return sp;
    }
    static float y(Spider_Behaviour& s) { return s.object().position().y; }
    static float vy(Spider_Behaviour& s) { return s.object().get<Body>()->velocity().y; }
    // Frames until the spider's heading is `dir`, at most `seconds`.
    void until(Spider_Behaviour& s, int dir, double seconds = 10) {
        // Running out of time is not reported here, so callers check the heading afterwards. If
        // the heading already matches, no frame runs.
        for (int f = 0; f < int(seconds / kDt) && s.currentYDirection != dir; ++f) frames(1);
    }
};

TEST(Spider, DropsToTheGroundPausesAndClimbsBack) {
    SpiderWorld w;
    Spider_Behaviour& s =
        w.addSpider({0, 3}, {.dropSpeed = 2, .riseSpeed = 1, .pause = 0.5f, .lookAhead = 0.5f});
    EXPECT_EQ(s.currentYDirection, -1);
    w.frames(2);
    EXPECT_FLOAT_EQ(SpiderWorld::vy(s), -2);

    w.until(s, 0);
    ASSERT_EQ(s.currentYDirection, 0);
    // The probe of 0.5 counts from the centre: from the edge of the 0.2 circle it would stop near
    // y = 0.7. The lower bound leaves 0.1 for the distance covered in the frame that notices the
    // ground.
    EXPECT_LE(SpiderWorld::y(s), 0.5f);
    EXPECT_GT(SpiderWorld::y(s), 0.4f) << "stopped as the ground came within the probe";
    EXPECT_FLOAT_EQ(SpiderWorld::vy(s), 0);
    const float bottom = SpiderWorld::y(s);

    // 0.4 s and then 0.6 s in total lie on either side of the 0.5 s pause.
    w.seconds(0.4);
    EXPECT_EQ(s.currentYDirection, 0);
    EXPECT_FLOAT_EQ(SpiderWorld::y(s), bottom) << "still during the pause";
    w.seconds(0.2);
    EXPECT_EQ(s.currentYDirection, 1);
    EXPECT_FLOAT_EQ(SpiderWorld::vy(s), 1);
    EXPECT_FLOAT_EQ(s.object().get<Body>()->velocity().x, 0);
}

TEST(Spider, TheShippedSpiderHoldsItsLineWhenShoved) {
    SpiderWorld w;
    SceneObject& spider = w.engine.instantiate(*w.engine.assets().get<Template>("Spider"), Vec3{0, 3, 0}, 0);
    w.frames(2);
    Body& body = *spider.get<Body>();
    body.addImpulse({200, 0});  // what a player walking into it gives
    w.seconds(1);
    EXPECT_NEAR(spider.position().x, 0, 0.05f);
    EXPECT_FLOAT_EQ(body.velocity().x, 0);
    // This needs the shipped drop to last longer than the second that has passed, since a spider
    // pausing at the ground would read 0.
    EXPECT_LT(body.velocity().y, 0) << "still dropping";
}

TEST(Spider, ClimbsThroughBreakablePlatformsAndTurnsAtOtherCeilings) {
    const struct {
        const char* tag;
        // "Platform" turns the spider too, so a tag that merely marks a platform is not enough to
        // let it through.
        bool turns;
    } cases[] = {{"Breakable", false}, {"Untagged", true}, {"Platform", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        SpiderWorld w;
        // A thin ceiling with its underside at y = 3.
        w.addBox("Ceiling", {0, 3.1f}, {4, 0.2f}, "Ground", c.tag);
        Spider_Behaviour& s = w.addSpider({0, 1}, {.riseSpeed = 1, .lookAhead = 0.5f});
        s.currentYDirection = 1;  // climbing from the start
        w.frames(1);
        // The spider starts in mid-climb rather than after a pause, so its body is given the speed
        // that matches the heading.
        s.object().get<Body>()->setVelocity({0, 1});
        // The probe meets the ceiling after 1.5 s and the pause lasts until about 2 s, so at 1.8 s
        // a turning spider still has heading 0. At y = 2.8 the top of the circle is just at the
        // underside, so the breakable case tests the probe and not a collision.
        w.seconds(1.8);  // up to y = 2.8, the ceiling within reach since y = 2.5
        if (c.turns) {
            EXPECT_EQ(s.currentYDirection, 0);
            EXPECT_LE(SpiderWorld::y(s), 2.6f);
            w.until(s, -1, 2);
            EXPECT_EQ(s.currentYDirection, -1);
            EXPECT_FLOAT_EQ(SpiderWorld::vy(s), -2);
        } else {
            EXPECT_EQ(s.currentYDirection, 1);
            EXPECT_GT(SpiderWorld::y(s), 2.7f);
        }
    }
}

TEST(Spider, WaterSurfaceAndLavaSendItUpWhicheverWayItWasGoing) {
    const struct {
        const char* tag;
        int startDirection;
        bool reacts;
    } cases[] = {
        {"WaterSurface", -1, true}, {"Lava", -1, true}, {"WaterSurface", 1, true}, {"Untagged", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " heading " << c.startDirection);
        SpiderWorld w;
        // The zone's layer is not in the spider's probe mask, so a reaction here comes from
        // touching the zone, not from the look-ahead.
        w.addZone("Surface", {0, 2}, {4, 0.2f}, "Zone", c.tag);
        // Either start is one second from the zone's centre: 2 units at speed 2 going down, 1 unit
        // at speed 1 going up.
        const float startY = c.startDirection < 0 ? 4.f : 1.f;
        Spider_Behaviour& s = w.addSpider({0, startY}, {.dropSpeed = 2, .riseSpeed = 1, .pause = 0.5f});
        s.currentYDirection = c.startDirection;
        w.frames(1);
        s.object().get<Body>()->setVelocity({0, c.startDirection < 0 ? -2.f : 1.f});
        // Through the zone at y = 2, well above the ground.
        for (int f = 0; f < 150 && s.currentYDirection != 0; ++f) w.frames(1);
        if (!c.reacts) {
            // The ground also ends the loop with heading 0, so height is what tells the cases
            // apart. The 150 frames must cover at least 1.7 s, the fall from 4 to 0.6 at speed 2.
            EXPECT_LT(SpiderWorld::y(s), 0.6f) << "went on down to the ground";
            continue;
        }
        ASSERT_EQ(s.currentYDirection, 0);
        // Contact begins 0.3 from the zone's centre: half its height, 0.1, plus the radius, 0.2.
        EXPECT_NEAR(SpiderWorld::y(s), 2, 0.3f) << "turned at the surface, not the ground";
        w.seconds(0.6);
        EXPECT_EQ(s.currentYDirection, 1);
        EXPECT_FLOAT_EQ(SpiderWorld::vy(s), 1);
    }
}

TEST(Spider, WithNoRiseSpeedItStaysAtTheBottomProbingUpward) {
    SpiderWorld w;
    Spider_Behaviour& s = w.addSpider({0, 2}, {.riseSpeed = 0, .pause = 0.3f});
    w.until(s, 0);
    const float bottom = SpiderWorld::y(s);
    w.seconds(2);
    // Heading 0 is kept for the pause, so a spider without rise speed still leaves it. It never
    // moves closer to a ceiling, so nothing starts another pause.
    EXPECT_EQ(s.currentYDirection, 1) << "the sign of 0 counts as climbing";
    EXPECT_FLOAT_EQ(SpiderWorld::y(s), bottom);
}

}  // namespace
}  // namespace booster::test
