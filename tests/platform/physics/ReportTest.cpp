/*
 * Steps a small physics world and checks which touch reports reach the listeners on both sides, in
 * what order and how often. A Listener logs each report as its kind and the other object's name,
 * such as "enter:ball", so a test changes something, steps, and then reads the log. Triggers
 * report enter, stay and exit, while solid contacts report begin and end. The shared setup runs no
 * step, so nothing is logged until a test steps for the first time. The last test leaves the
 * fixture aside and loads collision matrices straight into a Physics of its own.
 */
#include "PhysicsFixture.h"

namespace booster::test {
namespace {

class ReportTest : public PhysicsTest {
  protected:
    // A trigger zone around the origin and a weightless ball resting inside it.
    void SetUp() override {
        // The zone spans -2 to 2 on both axes, so the one-unit ball lies wholly inside it and
        // small shifts cause no exit.
        auto& z = wall("zone", {0, 0}, {4, 4}, "Zone");
        z.setTrigger(true);
        zone = &z.object().add<Listener>();
        ball = &box("ball", {0, 0}, {1, 1});
        // With gravity the ball would sink out of the zone during longer runs and add exits of its
        // own.
        ball->setGravityScale(0);
        hears = &ball->object().add<Listener>();
    }
    Listener* zone = nullptr;
    Listener* hears = nullptr;
    // Tests that remove the ball must point this at a new one before using it again.
    Body* ball = nullptr;
};

// The step that reports enter reports no stay, so 1 + 3 steps give one enter and three stays.
// Stays are counted per fixed step and not per frame: a single frame of 0.06 adds three more,
// making six.
TEST_F(ReportTest, TriggerEnterOnceThenStayEveryStepThenExit) {
    step();
    EXPECT_EQ(zone->log, (std::vector<std::string>{"enter:ball"}));
    EXPECT_EQ(hears->log, (std::vector<std::string>{"enter:zone"}));
    step(3);
    EXPECT_EQ(zone->count("stay:ball"), 3);
    runFrames(engine, 1, 0.06);  // three fixed steps in one frame
    EXPECT_EQ(zone->count("stay:ball"), 6);
    EXPECT_EQ(hears->count("stay:zone"), 6);
    // The ball now spans 9.5 to 10.5, well past the zone's edge at 2. The next step reports the
    // exit in place of a stay, which is why the stay count remains at six.
    ball->object().setPosition({10, 0, 0});
    step();
    EXPECT_EQ(zone->log.back(), "exit:ball");
    EXPECT_EQ(hears->log.back(), "exit:zone");
    step(3);
    EXPECT_EQ(zone->count("exit:ball"), 1);
    EXPECT_EQ(zone->count("enter:ball"), 1);
    EXPECT_EQ(zone->count("stay:ball"), 6);
}

TEST_F(ReportTest, AZoneSwitchedOnOrMovedOverARestingBodyIsEnteredOnceOnTheNextStep) {
    // The ball rests on the ground long enough to fall asleep; a zone that appears around it
    // is still entered, exactly once, by both sides.
    struct Case {
        const char* how;
        // The first function keeps the zone off the ball before any frame runs; the second brings
        // it there once the ball has rested.
        std::function<void(BoxCollider&, Body&)> before, bring;
    };
    const Case cases[] = {
        {"switched on", [](BoxCollider& z, Body&) { z.setEnabled(false); },
         [](BoxCollider& z, Body&) { z.setEnabled(true); }},
        {"moved over it",
         [](BoxCollider& z, Body&) {
             z.object().setPosition({20, 0, 0});
         },
         [](BoxCollider& z, Body& b) { z.object().setPosition(b.object().position()); }},
        {"made", [](BoxCollider& z, Body&) { z.object().setActive(false); },
         [](BoxCollider& z, Body&) { z.object().setActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case gets its own engine, so neither the fixture's zone and ball nor an earlier
        // case can add reports.
        Engine e{EngineConfig{assetsDir(), 1, true}};
        registerPhysicsTypes(e.types());
        e.addSystem<Physics>(e);
        auto& ground = e.createObject("ground");
        ground.setLayer(std::string_view("Ground"));
        // The ground's top is at -1 + 0.5 = -0.5, just where the underside of the ball at y = 0
        // is, so the ball starts at rest instead of dropping.
        ground.setPosition({0, -1, 0});
        ground.add<BoxCollider>().setSize({20, 1});
        auto& ballObj = e.createObject("ball");
        ballObj.setPosition({0, 0, 0});
        Body& b = ballObj.add<Body>();
        ballObj.add<BoxCollider>().setSize({1, 1});
        auto& ballHears = ballObj.add<Listener>();
        auto& zoneObj = e.createObject("zone");
        zoneObj.setLayer(std::string_view("Zone"));
        auto& z = zoneObj.add<BoxCollider>();
        z.setSize({2, 2});
        z.setTrigger(true);
        auto& zoneHears = zoneObj.add<Listener>();
        c.before(z, b);
        runFrames(e, 150, 0.02);  // three seconds at rest
        // An enter this early would mean that the zone was never really away, and the counts below
        // would prove nothing.
        ASSERT_EQ(zoneHears.count("enter:ball"), 0);
        c.bring(z, b);
        runFrames(e, 1, 0.02);
        EXPECT_EQ(zoneHears.count("enter:ball"), 1);
        EXPECT_EQ(ballHears.count("enter:zone"), 1);
        runFrames(e, 10, 0.02);
        EXPECT_EQ(zoneHears.count("enter:ball"), 1);
        EXPECT_EQ(ballHears.count("enter:zone"), 1);
        // The frame with the enter gives no stay; the ten frames after it give one each.
        EXPECT_EQ(zoneHears.count("stay:ball"), 10);
    }
}

TEST_F(ReportTest, NoStepsAndNoReportsAtTimeScaleZero) {
    step();
    engine.setTimeScale(0);
    step(5);
    // The log still holds only the first enter: five frames at scale zero add neither stays nor an
    // exit. The touch itself outlives the pause, so the step after it reports a stay and not a
    // second enter.
    EXPECT_EQ(zone->log, (std::vector<std::string>{"enter:ball"}));
    engine.setTimeScale(1);
    step();
    EXPECT_EQ(zone->count("stay:ball"), 1);
}

// Switching off sends the exit inside the call itself, whereas removing an object sends it later,
// so only the former is checked before stepping. In both cases the exit must come exactly once,
// and the steps that follow must not repeat it.
TEST_F(ReportTest, SwitchingOffOrRemovingEndsTheTouchWithAnExit) {
    struct Case {
        const char* how;
        std::function<void(Body&)> end;
        bool atOnce;  // before the next frame
    };
    const Case cases[] = {
        {"collider off", [](Body& b) { b.object().get<BoxCollider>()->setEnabled(false); }, true},
        {"object off", [](Body& b) { b.object().setActive(false); }, true},
        {"body off", [](Body& b) { b.setEnabled(false); }, true},
        {"removed", [this](Body& b) { engine.remove(b.object()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Drops what the previous case logged, so that the front entry is this case's own enter.
        zone->log.clear();
        step();
        ASSERT_EQ(zone->log.front(), "enter:ball");
        // The plain pointer cannot tell whether the body still exists after the case has run. The
        // Ref turns empty once the body is gone, which keeps the clean-up below from removing it a
        // second time.
        Ref<Body> current(ball);
        c.end(*ball);
        if (c.atOnce) {
            EXPECT_EQ(zone->log.back(), "exit:ball");
        }
        step(2);
        EXPECT_EQ(zone->log.back(), "exit:ball");
        EXPECT_EQ(zone->count("exit:ball"), 1);
        // A fresh ball for the next case.
        if (current) engine.remove(current->object());
        // Lets the removal finish before another object named "ball" is made. Only the ball
        // pointer is renewed afterwards, not hears, so this loop may read nothing but the zone's
        // log.
        step();
        ball = &box("ball", {0, 0}, {1, 1});
        ball->setGravityScale(0);
    }
}

TEST_F(ReportTest, TheZoneSwitchedOffTellsTheBallToo) {
    step(2);
    // No step runs between this and the check: the ball is told within the call. Switching the
    // zone back on starts a new touch, which is reported by the next step.
    zone->object().setActive(false);
    EXPECT_EQ(hears->log.back(), "exit:zone");
    zone->object().setActive(true);
    step();
    EXPECT_EQ(hears->log.back(), "enter:zone");
}

TEST_F(ReportTest, AReportThatRemovesOrRetagsObjectsDoesNotBreakTheOthers) {
    // Two more balls enter in the same step; the zone's first listener removes every ball it
    // hears of and retags the zone; a second listener on the zone must still hear them all.
    for (const char* n : {"ball2", "ball3"}) box(n, {0, 0.2f}, {0.5f, 0.5f}).setGravityScale(0);
    zone->action = [this](const std::string& kind, Collider& other) {
        // Removing a ball later brings an exit to this same listener, so everything but enters is
        // ignored here.
        if (kind != "enter") return;
        engine.remove(other.object());
        zone->object().setTag("Spent");
    };
    auto& second = zone->object().add<Listener>();
    step();
    EXPECT_EQ(second.count("enter:ball") + second.count("enter:ball2") + second.count("enter:ball3"), 3);
    // The balls were removed before their own reports came; they are gone at the frame's end.
    EXPECT_EQ(engine.objects().size(), 1u);
    step(3);
    EXPECT_EQ(second.count("stay:ball") + second.count("stay:ball2") + second.count("stay:ball3"), 0);
    // Each ball was heard entering, so an exit is owed for each, even though the balls were
    // removed while the reports were going out.
    EXPECT_EQ(second.count("exit:ball") + second.count("exit:ball2") + second.count("exit:ball3"), 3);
}

TEST_F(ReportTest, AReportThatSwitchesTheZoneOffStopsItsOtherReports) {
    box("ball2", {0, 0.2f}, {0.5f, 0.5f}).setGravityScale(0);
    int enters = 0;
    zone->action = [&](const std::string& kind, Collider&) {
        // The first enter switches the collider off from within the report. Were the second ball's
        // enter still delivered, the counter would reach 2.
        if (kind == "enter" && ++enters == 1) zone->object().get<BoxCollider>()->setEnabled(false);
    };
    step(3);
    // The second ball's enter was dropped with the zone; its exit was not owed.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(zone->count("stay:ball") + zone->count("stay:ball2"), 0);
}

TEST_F(ReportTest, ContactsBeginAndEndWithTheOtherSide) {
    wall("floor", {0, -5.5f}, {20, 1}).object().setTag("Ground");
    // The ball's underside is at -4.9 and the floor's top at -5, so it falls 0.1 first and lands
    // with some speed for the relative velocity check.
    ball->object().setPosition({0, -4.4f, 0});
    ball->setGravityScale(1);
    step(20);
    ASSERT_EQ(hears->count("begin:floor"), 1);
    const Contact& c = hears->contacts.front();
    EXPECT_EQ(c.other->tag(), "Ground");
    EXPECT_EQ(c.other->name(), "floor");
    EXPECT_NEAR(c.normal.y, -1, 1e-3f);  // from the ball towards the floor
    EXPECT_NEAR(c.point.y, -5, 0.02f);
    EXPECT_GT(c.relativeVelocity.y, 0.5f);  // the other side's velocity relative to this one
    auto* floorHears = &engine.find("floor")->add<Listener>();
    // At y = 3 the ball's underside is at 2.5, above the zone's top at 2. No enter from the zone
    // can therefore follow the end in the log. The floor's listener was added in mid-contact and
    // still hears the end.
    ball->object().setPosition({0, 3, 0});
    step();
    EXPECT_EQ(hears->log.back(), "end:floor");
    EXPECT_EQ(floorHears->log.back(), "end:ball");
}

TEST_F(ReportTest, TurningASolidIntoATriggerEndsTheContactAndStartsATriggerTouch) {
    auto& floor = wall("floor", {0, -5.5f}, {20, 1});
    auto& floorHears = floor.object().add<Listener>();
    ball->object().setPosition({0, -4.5f, 0});
    ball->setGravityScale(1);
    step(10);
    ASSERT_EQ(hears->count("begin:floor"), 1);
    // Changing the kind of collider ends the solid contact on both sides at once; the trigger
    // touch begins only with the next step.
    ball->object().get<BoxCollider>()->setTrigger(true);
    EXPECT_EQ(hears->log.back(), "end:floor");
    EXPECT_EQ(floorHears.log.back(), "end:ball");
    step();
    EXPECT_EQ(floorHears.log.back(), "enter:ball");
    step(40);
    // It falls through now.
    EXPECT_LT(ball->object().position().y, -6);
    EXPECT_EQ(floorHears.log.back(), "exit:ball");
}

TEST_F(ReportTest, ABodyTypeChangeDoesNotRepeatTheContact) {
    // Box2D drops a body's contacts when its type changes; a touch that goes on is one contact.
    Body& floor = box("floor", {0, -5.5f}, {20, 1}, BodyType::Kinematic);
    ball->object().setPosition({0, -4.5f, 0});
    ball->setGravityScale(1);
    step(10);
    // The shapes stay together through both type changes, so the listener must see neither an end
    // nor a second begin.
    floor.setBodyType(BodyType::Static);
    step(2);
    floor.setBodyType(BodyType::Kinematic);
    step(5);
    EXPECT_EQ(hears->count("begin:floor"), 1);
    EXPECT_EQ(hears->count("end:floor"), 0);
    // Kinematic bodies do not touch static ones; that contact does end.
    ball->setBodyType(BodyType::Kinematic);
    floor.setBodyType(BodyType::Static);
    // Gravity does not move a kinematic body, so this end comes from the pair of types and not
    // from the shapes parting.
    step(2);
    EXPECT_EQ(hears->log.back(), "end:floor");
    EXPECT_EQ(hears->count("end:floor"), 1);
}

TEST_F(ReportTest, ChildColliderReportsReachTheBodysObjectToo) {
    auto& feet = object("feet", {0, 0}, "Default", &ball->object());
    // The child has no Body of its own, so its circle belongs to the ball's body. The child's
    // listener hears only its own collider, while the body's object hears both.
    feet.add<CircleCollider>().setRadius(0.25f);
    auto& feetHears = feet.add<Listener>();
    step();
    EXPECT_EQ(feetHears.log, (std::vector<std::string>{"enter:zone"}));
    EXPECT_EQ(hears->count("enter:zone"), 2);  // once for its own box, once for the feet
    EXPECT_EQ(zone->count("enter:feet"), 1);
}

TEST_F(ReportTest, LayersThatDoNotCollidePassThroughEachOther) {
    // The project's matrix keeps particles apart.
    ASSERT_FALSE(physics.layersCollide(layer("Particle"), layer("Particle")));
    ASSERT_TRUE(physics.layersCollide(layer("Particle"), layer("Ground")));
    auto& a = box("a", {20, 0}, {1, 1}, BodyType::Dynamic, "Particle");
    a.setGravityScale(0);
    auto& b = box("b", {23, 0}, {1, 1}, BodyType::Static, "Particle");
    a.setVelocity({5, 0});
    // Fifty steps of 0.02 at speed 5 carry it from 20 to about 25, straight through the box at 23.
    step(50);
    EXPECT_GT(a.object().position().x, 24);
    // Moving a layer at run time takes effect at the next step: now it is stopped.
    b.object().setPosition({a.object().position().x + 3, 0, 0});
    b.object().setLayer("Ground");
    step(50);
    EXPECT_LT(a.object().position().x, b.object().position().x);
    EXPECT_EQ(a.object().get<Listener>(), nullptr);
}

TEST(CollisionMatrix, BrokenMatricesAreErrorsNamingTheFileAndPlace) {
    Engine engine{EngineConfig{assetsDir(), 1, true}};
    // Without the project's settings Player and Enemy start out colliding, so a matrix that was
    // partly applied would show.
    Physics physics(engine, PhysicsSettings{.readProjectSettings = false});
    struct Case {
        const char* json;
        const char* where;
    };
    const Case cases[] = {
        {R"({"Player": ["Enemy", "Nowhere"]})", "/collisionMatrix/Player/1: unknown layer \"Nowhere\""},
        {R"({"Nobody": []})", "/collisionMatrix/Nobody: unknown layer"},
        {R"({"Player": "Enemy"})", "/collisionMatrix/Player: expected an array"},
        {R"({"Player": [3]})", "/collisionMatrix/Player/0: expected a layer name"},
        {R"(["Player"])", "/collisionMatrix: expected an object"},
    };
    int player = engine.layers().index("Player"), enemy = engine.layers().index("Enemy");
    for (const Case& c : cases) {
        try {
            physics.loadCollisionMatrix(nlohmann::json::parse(c.json), "assets/settings/project.json");
            ADD_FAILURE() << c.json << " loaded";
        } catch (const LoadError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(std::string("assets/settings/project.json: ") + c.where), std::string::npos)
                << m;
        }
        // Nothing of a broken matrix is applied.
        EXPECT_TRUE(physics.layersCollide(player, enemy));
    }
    physics.loadCollisionMatrix(nlohmann::json::parse(R"({"Player": ["Enemy"]})"), "x");
    // The matrix lists pairs that do not collide, and naming Enemy under Player is enough for both
    // directions.
    EXPECT_FALSE(physics.layersCollide(enemy, player));
    EXPECT_TRUE(physics.layersCollide(player, player));
    EXPECT_FALSE(physics.collisionMask(player).contains(enemy));
}

}  // namespace
}  // namespace booster::test
