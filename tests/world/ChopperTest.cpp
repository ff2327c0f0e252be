// The helicopter outro and the rope helicopter, with the real player walking into their zones.
#include <gtest/gtest.h>

#include "world/Chopper_Behaviour.h"
#include "world/MotionWorld.h"
#include "world/Parent_On_Collision.h"

namespace booster::test {
namespace {

// One empty state and no flags are enough here, since the tests read nothing but the animator's
// speed.
AnimatorControllerRef rotorController(Engine& engine) {
    nlohmann::json doc = {{"states", {{"spin", nlohmann::json::object()}}}};
    return AnimatorController::fromJson(engine.assets(), doc, "RotorTest", "<rotor test controller>");
}

// The standard level plus a helicopter whose trigger zone spans x 5 to 7 and y 0 to 2, well clear
// of the player at the origin, so nothing starts until board() is called. The transition object
// begins inactive, which makes its later activation visible to the tests.
struct ChopperWorld : MotionWorld {
    ChopperWorld() {
        standardLevel();
        gui = &engine.createObject("Gameplay_GUI");
        transition = &engine.createObject("Level_Transition");
        transition->setActive(false);
        SceneObject& heli = addZone("Helicopter", {6, 1}, {2, 2});
        heli.add<Animator>().controller = rotorController(engine);
        auto& rotor = engine.createObject("Rotor", &heli).add<AudioSource>();
        rotor.setClip(engine.assets().get<AudioClip>("Engine"));
        // Looping keeps the sound playing through the whole outro whatever the clip's length, so
        // the check that it has stopped is not met by the clip simply running out.
        rotor.setLoop(true);
        rotor.play();
        chopper = &heli.add<Chopper_Behaviour>();
        chopper->moveVector = {0.05f, 0.1f, 0};
        chopper->initialRotorSpeed = 1;
        chopper->finalRotorSpeed = 2;
        chopper->rotorAcceleration = 0.1f;  // full speed on the tenth step
        chopper->initialAudioPitch = 0.5f;
        // The final pitch lies between two steps, 0.75 and 1.0, so the tests can tell an overshoot
        // to 1.0 from a stop at exactly 0.8.
        chopper->finalAudioPitch = 0.8f;
        chopper->audioPitchAcceleration = 0.25f;
        chopper->rotorAudio = Ref<AudioSource>(&rotor);
        chopper->animator = Ref<Animator>(heli.get<Animator>());
        chopper->levelCompleteTransitionObject = Ref<SceneObject>(transition);
        frames(2);
    }
    // Puts the player's centre 0.6 up, half the capsule's height, so the feet rest on the ground
    // inside the zone. The single frame lets the overlap be noticed, and it already counts towards
    // the outro's wait.
    void board() {
        player->object().setPosition({6, 0.6f, 0});
        frames(1);
    }
    Animator& animator() const { return *chopper->object().get<Animator>(); }
    AudioSource& rotor() const { return *chopper->rotorAudio.get(); }

    SceneObject *gui, *transition;
    Chopper_Behaviour* chopper;
};

TEST(ChopperOutro, WaitsWithItsRotorAtTheStartValuesUntilThePlayerBoards) {
    ChopperWorld w;
    w.seconds(1);
    EXPECT_FALSE(w.chopper->isActive);
    EXPECT_FLOAT_EQ(w.animator().speed(), 1);
    EXPECT_FLOAT_EQ(w.rotor().pitch(), 0.5f);
    EXPECT_EQ(w.chopper->object().position(), Vec3(6, 1, 0));
    EXPECT_TRUE(w.player->isInputEnabled);
}

TEST(ChopperOutro, BoardingHidesThePlayerAndTheInterfaceAndTheRotorSpinsUpBeforeTakeOff) {
    ChopperWorld w;
    w.board();
    ASSERT_TRUE(w.chopper->isActive);
    EXPECT_FALSE(w.gui->activeSelf());
    EXPECT_FALSE(w.player->isInputEnabled);
    EXPECT_FALSE(w.player->object().get<SpriteRenderer>()->visible());

    // Step by step: pitch 0.5 → 0.75 → 1.0 and then no higher; speed +0.1 a step up to 2.
    int steps = 0;
    Vec3 before = w.chopper->object().position();
    const Vec3 start = before;
    float lastPitch = w.rotor().pitch();
    // Thirty frames are 0.6 seconds, enough for ten steps of spin-up and about twenty of flight,
    // yet far short of the five-second transition.
    while (steps < 30) {
        const float speedBefore = w.animator().speed();
        w.frames(1);
        ++steps;
        const Vec3 now = w.chopper->object().position();
        // Holds for every step that ends below full speed: from 1.8 the step ends at 1.9 and must
        // not move, while from 1.9 it reaches 2 and may. The small margin absorbs the rounding
        // error of repeatedly adding 0.1.
        if (speedBefore + 0.1f < 2 - 1e-4f) {
            EXPECT_EQ(now, before) << "moved before full speed, step " << steps;
        }
        lastPitch = w.rotor().pitch();
        before = now;
    }
    EXPECT_FLOAT_EQ(lastPitch, 1.0f);  // the step that reached 1.0 was the last to add
    EXPECT_NEAR(w.animator().speed(), 2, 1e-4f);
    // Moving by the fixed step once at full speed: about 20 of the 30 steps.
    const Vec3 moved = w.chopper->object().position() - start;
    // Dividing each axis by its step gives the number of moves, which must agree on x and y. The
    // bounds below accept 20 or 21 moves, depending on whether the boarding frame already took a
    // step.
    EXPECT_NEAR(moved.x / 0.05f, moved.y / 0.1f, 1e-2f);
    EXPECT_GE(moved.y / 0.1f, 19.5f);
    EXPECT_LE(moved.y / 0.1f, 21.5f);
}

TEST(ChopperOutro, TheTransitionComesFiveSecondsAfterBoardingWhetherOrNotItFlies) {
    for (bool flies : {true, false}) {
        SCOPED_TRACE(flies ? "flying" : "rotor never at full speed");
        ChopperWorld w;
        // Set before boarding so that it holds from the first step: the speed stays at 1, never
        // reaches 2, and the helicopter stays where it is.
        if (!flies) w.chopper->rotorAcceleration = 0;
        w.board();
        // With the boarding frame this makes 4.92 seconds, and the 0.2 added below makes 5.12, so
        // the two sets of checks bracket the five-second mark.
        w.seconds(4.9);
        EXPECT_FALSE(w.transition->activeSelf());
        EXPECT_TRUE(w.rotor().isPlaying());
        w.seconds(0.2);
        EXPECT_TRUE(w.transition->activeSelf());
        EXPECT_FALSE(w.rotor().isPlaying());
        // Checks both cases at once: the flying helicopter must have left its start, the other
        // must still be exactly there.
        EXPECT_EQ(w.chopper->object().position() == Vec3(6, 1, 0), !flies);
    }
}

TEST(ChopperOutro, TheOutroWaitStandsStillWhilePaused) {
    ChopperWorld w;
    w.board();
    w.engine.setTimeScale(0);
    // Ten seconds of frames are twice the wait, so a wait counted in unscaled time would have
    // ended here.
    w.seconds(10);
    EXPECT_FALSE(w.transition->activeSelf());
    w.engine.setTimeScale(1);
    w.seconds(5.1);
    EXPECT_TRUE(w.transition->activeSelf());
}

// A helicopter at (10, 5) with a rope hanging from it as a child, so moving the helicopter carries
// the zone, the foothold and, once attached, the player. The foothold's parent starts inactive and
// is switched on by the grab.
struct RopeWorld : MotionWorld {
    RopeWorld() {
        standardLevel();
        heli = &engine.createObject("Rope_Helicopter");
        heli->setPosition({10, 5, 0});
        heli->add<SpriteRenderer>();
        heli->add<Animator>().controller = rotorController(engine);
        SceneObject& rope = engine.createObject("Rope", heli);
        rope.setLocalPosition({0, -4, 0});  // its zone spans y 0 … 2 at x 10
        rope.setLayer(std::string_view("Zone"));
        auto& zone = rope.add<BoxCollider>();
        zone.setSize({1, 2});
        zone.setTrigger(true);
        bounds = &engine.createObject("Rope_Bounds", &rope);
        bounds->setActive(false);
        SceneObject& foot = engine.createObject("Rope_Foot", bounds);  // under the player's feet
        foot.setLayer(std::string_view("Ground"));
        // The rope's centre is at y 1, so this box is centred at -0.1 and its top is at 0, level
        // with the feet of a player placed by grab().
        foot.setLocalPosition({0, -1.1f, 0});
        foot.add<BoxCollider>().setSize({1.5f, 0.2f});
        // The local variable hides the member of the same name, hence the explicit this from here
        // on.
        this->rope = &rope.add<Parent_On_Collision>();
        // x rises over the first second, falls over the next; y climbs steadily.
        AnimationCurve x{{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}};
        AnimationCurve y{{{0, 0, 1, 1}, {10, 10, 1, 1}}};
        this->rope->animationCurve = {x, y};
        this->rope->animationSpeed = {1, 1};
        // Scales the curve values into offsets from the start position: one second after the grab
        // both curves give 1, so the helicopter is 3 to the right and 0.5 up, at (23, 10.5).
        this->rope->animationMultiplier = {3, 0.5f};
        this->rope->chopperObject = Ref<SceneObject>(heli);
        this->rope->chopperRenderer = Ref<SpriteRenderer>(heli->get<SpriteRenderer>());
        this->rope->ropeBoundsColliders = Ref<SceneObject>(bounds);
        frames(2);
    }
    void grab() {
        player->object().setPosition({10, 0.6f, 0});
        frames(1);
    }
    SceneObject *heli, *bounds;
    Parent_On_Collision* rope;
};

// The rotor speed is checked before the grab, so it does not depend on the player. The climb speed
// goes from the 3 set by addPlayer to 6.
TEST(RopeHelicopter, SpinsItsRotorAtOnceAndGrabbingAttachesThePlayer) {
    RopeWorld w;
    EXPECT_FLOAT_EQ(w.heli->get<Animator>()->speed(), 25);
    EXPECT_FALSE(w.rope->isChopperActive);
    w.grab();
    ASSERT_TRUE(w.rope->isChopperActive);
    EXPECT_EQ(w.player->object().parent(), &w.rope->object());
    EXPECT_FLOAT_EQ(w.player->climbSpeed, 6);
    EXPECT_TRUE(w.bounds->activeSelf());
    // An unrotated, unscaled helicopter without a parent at (10, 5) starts its path at (20, 10).
    EXPECT_EQ(w.rope->chopperStartPosition, Vec3(20, 10, 0));
    // A second touch does not start again nor double again.
    w.player->object().setParent(nullptr);
    // Takes the player out of the zone for two frames so that the return below is a new touch. The
    // rope has flown on meanwhile, so its current position is read again for that return.
    w.player->object().setPosition({-5, 0.6f, 0});
    w.frames(2);
    w.player->object().setPosition({w.rope->object().position().x, w.rope->object().position().y + 1, 0});
    w.frames(2);
    EXPECT_FLOAT_EQ(w.player->climbSpeed, 6);
}

TEST(RopeHelicopter, FliesThePathAndFacesBackOnlyWhileXFalls) {
    RopeWorld w;
    w.grab();
    // The path is timed from the start the rope recorded itself, so the expected positions need no
    // guess about which frame began the flight.
    const double t0 = w.rope->chopperAnimationStartTime;
    SpriteRenderer& sprite = *w.heli->get<SpriteRenderer>();
    for (int i = 0; i < 90; ++i) {
        w.frames(1);
        const float t = static_cast<float>(w.engine.time().time - t0);
        const Vec3 p = w.heli->position();
        EXPECT_NEAR(p.x, 20 + 3 * w.rope->animationCurve[0].evaluate(t), 1e-3f);
        EXPECT_NEAR(p.y, 10 + 0.5f * w.rope->animationCurve[1].evaluate(t), 1e-3f);
        // The facing is checked away from the turning points at 0, 1 and 2 seconds, where the
        // curve is flat and x hardly changes from frame to frame.
        if (t > 0.05f && t < 0.95f) {
            EXPECT_TRUE(sprite.flipX) << "rising x at " << t;
        }
        if (t > 1.05f && t < 1.75f) {
            EXPECT_FALSE(sprite.flipX) << "falling x at " << t;
        }
    }
    // The player rides along below it.
    EXPECT_NEAR(w.player->object().position().x, w.heli->position().x, 0.7f);
    // After 1.8 seconds the helicopter is near y 10.9 and the rope's centre near 6.9, so a player
    // left behind at the ground would fail this.
    EXPECT_GT(w.player->object().position().y, 5);
}

// Both expected starts equal the world position plus the local position: (10, 5) twice gives (20,
// 10) without a parent, while here (4, 3) plus a zero local position gives (4, 3).
TEST(RopeHelicopter, UnderAParentTheHelicopterAtItsOriginStartsFromItsOwnPlace) {
    RopeWorld w;
    SceneObject& carrier = w.engine.createObject("Carrier");
    carrier.setPosition({4, 3, 0});
    w.heli->setParent(&carrier, false);
    w.heli->setLocalPosition({0, 0, 0});
    // Shortens the rope so that its centre is at (4, 1) and its zone again spans y 0 to 2. The
    // player placed at y 1.4 is then inside it on the next frame.
    w.rope->object().setLocalPosition({0, -2, 0});
    w.player->object().setPosition({4, 1.4f, 0});
    w.frames(1);
    ASSERT_TRUE(w.rope->isChopperActive);
    EXPECT_EQ(w.rope->chopperStartPosition, Vec3(4, 3, 0));
}

}  // namespace
}  // namespace booster::test
