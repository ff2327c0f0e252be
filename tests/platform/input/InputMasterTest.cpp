// The game's action map through its wrapper. Input_Master's source lives with the player, but it
// needs nothing beyond the input folder, so it is compiled into this program directly: these
// tests then build even while the rest of the game library is being written.
#include "../../../src/player/Input_Master.cpp"  // NOLINT(bugprone-suspicious-include)

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "InputRig.h"
#include "platform/core/Errors.h"

namespace booster {
namespace {

using test::InputRig;
using K = InputEvent::Kind;

// A copy of what a callback was told. The context is handed over by reference for the call, so the
// values are read out during it.
struct Report {
    std::string action;
    InputActionPhase phase;
    Vec2 value;
};

// Records every report it is given, in order.
class Receiver : public Input_Master::IPlayerActions {
  public:
    std::vector<Report> reports;
    void OnMovement(CallbackContext& c) override {
        reports.push_back({"Movement", c.phase, c.readVector2()});
    }
    // The value is read as a vector just to fill the same struct; the tests look only at the
    // phases of Pause.
    void OnPause(CallbackContext& c) override { reports.push_back({"Pause", c.phase, c.readVector2()}); }
    // Picks out one action's phases in the order they came. The other action's reports are left
    // out, so a test can check one while both are running.
    std::vector<InputActionPhase> phases(const std::string& action) const {
        std::vector<InputActionPhase> out;
        for (auto& r : reports)
            if (r.action == action) out.push_back(r.phase);
        return out;
    }
};

// Compares byte for byte, so an edit to the file or to the built-in text has to be made in both.
// The file is opened as binary to keep line endings from being translated on the way in.
TEST(InputMasterDocument, BuiltInTextMatchesTheShippedFile) {
    std::ifstream in(test::assetsDir() / "input" / "Input_Master.json", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), Input_Master::kDocument);
}

TEST(InputMasterDocument, HoldsThePlayerMapWithItsActionsAndBindings) {
    InputRig rig;
    Input_Master controls(rig.input);
    ASSERT_TRUE(controls.asset);
    EXPECT_EQ(controls.asset->name(), "Input_Master");
    EXPECT_TRUE(controls.controlSchemes().empty());
    auto actions = controls.GetEnumerator();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]->name(), "Movement");
    EXPECT_EQ(actions[0]->type(), InputActionType::PassThrough);
    EXPECT_EQ(actions[0]->expectedControlType(), "Vector2");
    EXPECT_EQ(actions[1]->name(), "Pause");
    EXPECT_EQ(actions[1]->type(), InputActionType::Button);
    // The map's bindings are those of its two actions together: 20 + 2 = 22. A binding added to
    // the document changes these numbers.
    EXPECT_EQ(controls.Player().Get().bindings().size(), 22u);
    EXPECT_EQ(controls.Player().Movement().bindings().size(), 20u);
    EXPECT_EQ(controls.Player().Pause().bindings().size(), 2u);
    EXPECT_TRUE(controls.Contains(controls.Player().Pause()));

    // A second wrapper has a document of its own. Its Pause has the same name but is another
    // object, and Contains goes by the object.
    Input_Master other(rig.input);
    EXPECT_FALSE(controls.Contains(other.Player().Pause()));
    EXPECT_FALSE(controls.Player().enabled());  // actions are off until enabled
}

// The events are all queued before a single frame, and expected is the reading after it.
struct MovementCase {
    const char* name;
    std::vector<InputEvent> events;
    Vec2 expected;
};

// Prints the case's name in a failure. It must stay in the namespace of MovementCase for
// GoogleTest to find it.
void PrintTo(const MovementCase& c, std::ostream* os) {
    *os << c.name;
}

class MovementValue : public ::testing::TestWithParam<MovementCase> {};

TEST_P(MovementValue, FromKeysAndGamepad) {
    const auto& c = GetParam();
    InputRig rig;
    Input_Master controls(rig.input);
    InputAction& movement = controls.Player().Movement();
    movement.Enable();
    std::vector<Vec2> performed;
    // Added before the frame, so the reports made during the update are all caught.
    movement.performed.add([&](CallbackContext& ctx) { performed.push_back(ctx.readVector2()); });
    for (auto& e : c.events) rig.input.queue(e);
    rig.frame();
    Vec2 m = movement.readVector2();
    EXPECT_NEAR(m.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(m.y, c.expected.y, 1e-3f) << c.name;
    // The action starts at rest, so a result of zero is no change and must not be reported. Left
    // and right pressed together therefore give no report at all, while up and right give one
    // report for two events. Comparing exactly is fine here because expected is a literal from the
    // table.
    if (c.expected == Vec2{}) {
        EXPECT_TRUE(performed.empty()) << c.name;
    } else {
        ASSERT_EQ(performed.size(), 1u) << c.name;
        EXPECT_NEAR(performed[0].x, c.expected.x, 1e-3f) << c.name;
    }
}

// One over the square root of 2: the length of each part of a diagonal whose whole length is 1.
constexpr float kDiag = 0.70710678f;
using B = GamepadButton;

INSTANTIATE_TEST_SUITE_P(
    Table, MovementValue,
    ::testing::Values(
        MovementCase{"nothing", {}, {0, 0}},
        MovementCase{"up arrow", {InputRig::key(Key::UpArrow, true)}, {0, 1}},
        MovementCase{"left arrow", {InputRig::key(Key::LeftArrow, true)}, {-1, 0}},
        MovementCase{"up and right arrows",
                     {InputRig::key(Key::UpArrow, true), InputRig::key(Key::RightArrow, true)},
                     {kDiag, kDiag}},
        MovementCase{"left and right arrows cancel",
                     {InputRig::key(Key::LeftArrow, true), InputRig::key(Key::RightArrow, true)},
                     {0, 0}},
        MovementCase{"three arrows: the pair cancels",
                     {InputRig::key(Key::LeftArrow, true), InputRig::key(Key::RightArrow, true),
                      InputRig::key(Key::DownArrow, true)},
                     {0, -1}},
        MovementCase{"d", {InputRig::key(Key::D, true)}, {1, 0}},
        MovementCase{"w and a", {InputRig::key(Key::W, true), InputRig::key(Key::A, true)}, {-kDiag, kDiag}},
        MovementCase{"w and s cancel", {InputRig::key(Key::W, true), InputRig::key(Key::S, true)}, {0, 0}},
        MovementCase{
            "s and down arrow", {InputRig::key(Key::S, true), InputRig::key(Key::DownArrow, true)}, {0, -1}},
        MovementCase{"stick right", {InputRig::stick(1, 1, 0)}, {1, 0}},
        MovementCase{"stick half right is stepped", {InputRig::stick(1, 0.6f, 0)}, {1, 0}},
        MovementCase{"stick barely off centre", {InputRig::stick(1, 0.3f, -0.2f)}, {0, 0}},
        MovementCase{"stick mostly up", {InputRig::stick(1, 0.3f, 0.9f)}, {0, 1}},
        MovementCase{"stick diagonal", {InputRig::stick(1, -0.7f, -0.7f)}, {-kDiag, -kDiag}},
        MovementCase{"d-pad down", {InputRig::pad(1, B::DpadDown, true)}, {0, -1}},
        MovementCase{"d-pad up and right",
                     {InputRig::pad(1, B::DpadUp, true), InputRig::pad(1, B::DpadRight, true)},
                     {kDiag, kDiag}},
        MovementCase{"d-pad left and right cancel",
                     {InputRig::pad(1, B::DpadLeft, true), InputRig::pad(1, B::DpadRight, true)},
                     {0, 0}},
        MovementCase{"a face button moves nothing", {InputRig::pad(1, B::South, true)}, {0, 0}},
        MovementCase{"space moves nothing", {InputRig::key(Key::Space, true)}, {0, 0}}));

TEST(MovementAction, FollowsReleasesAndReadsZeroOnceDisabled) {
    InputRig rig;
    Input_Master controls(rig.input);
    InputAction& movement = controls.Player().Movement();
    movement.Enable();
    Receiver r;
    controls.Player().SetCallbacks(&r);

    rig.input.queue(InputRig::key(Key::RightArrow, true));
    rig.frame();
    rig.frame();  // held: no change, no report
    rig.input.queue(InputRig::key(Key::RightArrow, false));
    rig.frame();
    // Three frames but two reports, one for the press and one for the release.
    ASSERT_EQ(r.reports.size(), 2u);
    EXPECT_EQ(r.reports[0].value, (Vec2{1, 0}));
    EXPECT_EQ(r.reports[1].value, (Vec2{0, 0}));  // the change back to rest is reported too
    EXPECT_EQ(movement.readVector2(), (Vec2{0, 0}));

    rig.input.queue(InputRig::key(Key::LeftArrow, true));
    rig.frame();
    // No frame runs between this and the checks: Disable itself sends the Canceled report and puts
    // the value back to zero. The left arrow is still down, so the frame after it shows that a
    // held key does not bring a disabled action back.
    movement.Disable();
    EXPECT_EQ(movement.readVector2(), (Vec2{0, 0}));
    EXPECT_EQ(r.phases("Movement").back(), InputActionPhase::Canceled);
    rig.frame();
    EXPECT_EQ(movement.readVector2(), (Vec2{0, 0}));
}

// The key goes down before the wrapper exists, so its event is already used up. Enabling has to
// read the present state of the device, and it does so without waiting for a frame.
TEST(MovementAction, ADirectionHeldWhenEnabledReadsAtOnce) {
    InputRig rig;
    rig.input.queue(InputRig::key(Key::A, true));
    rig.frame();
    Input_Master controls(rig.input);  // a respawned player makes its wrapper while A is down
    controls.Player().Movement().Enable();
    EXPECT_EQ(controls.Player().Movement().readVector2(), (Vec2{-1, 0}));
}

// The press and the release of one control, so the same tests run for a key and for a gamepad
// button.
struct PauseCase {
    const char* name;
    InputEvent down, up;
};

// Found by its argument's namespace, like the one for MovementCase.
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class PauseAction : public ::testing::TestWithParam<PauseCase> {};

// The pause action alone switched on, its reports going to a receiver.
struct PauseRig {
    // The order of the members matters. The wrapper needs the rig's input, and the reference to
    // the action needs the wrapper. The tests also unpack the struct by position.
    InputRig rig;
    Input_Master controls{rig.input};
    InputAction& pause = controls.Player().Pause();
    Receiver r;
    // Movement stays off, so everything in the receiver's list comes from Pause and its size can
    // be compared directly.
    PauseRig() {
        pause.Enable();
        controls.Player().SetCallbacks(&r);
    }
};

TEST_P(PauseAction, StartsPerformsOnPressAndCancelsOnRelease) {
    const auto& c = GetParam();
    PauseRig p;
    // The names are bound to the members of PauseRig in their order of declaration. Adding or
    // moving a member there means changing this line and the one in the next test.
    auto& [rig, controls, pause, r] = p;

    rig.input.queue(c.down);
    rig.frame();
    using P = InputActionPhase;
    // A button reports both phases in the frame of the press, before it is let go.
    EXPECT_EQ(r.phases("Pause"), (std::vector<P>{P::Started, P::Performed})) << c.name;
    EXPECT_TRUE(pause.isPressed());
    EXPECT_TRUE(pause.wasPressedThisFrame());
    EXPECT_EQ(pause.phase(), P::Performed);

    rig.frame();  // still held: one press is one report
    EXPECT_EQ(r.reports.size(), 2u);
    EXPECT_FALSE(pause.wasPressedThisFrame());

    rig.input.queue(c.up);
    rig.frame();
    EXPECT_EQ(r.phases("Pause"), (std::vector<P>{P::Started, P::Performed, P::Canceled})) << c.name;
    EXPECT_FALSE(pause.isPressed());
    EXPECT_TRUE(pause.wasReleasedThisFrame());
    // After the cancel the phase does not stay at Canceled; it goes back to Waiting, ready for the
    // next press.
    EXPECT_EQ(pause.phase(), P::Waiting);
}

// A quick tap can go down and up between two frames (a low frame rate, a synthetic key press):
// it is still one press, seen in that frame, and its release in the next.
TEST_P(PauseAction, ATapWithinOneFrameIsStillOnePress) {
    const auto& c = GetParam();
    PauseRig p;
    auto& [rig, controls, pause, r] = p;

    // Both events are in the queue before the frame. If only the last state counted, the key would
    // look untouched and the press would be lost.
    rig.input.queue(c.down);
    rig.input.queue(c.up);
    rig.frame();
    using P = InputActionPhase;
    // Canceled is not there yet. It is kept for the next frame, so code that polls once a frame
    // sees the press and the release one after the other.
    EXPECT_EQ(r.phases("Pause"), (std::vector<P>{P::Started, P::Performed})) << c.name;
    EXPECT_TRUE(pause.wasPressedThisFrame());

    rig.frame();
    EXPECT_EQ(r.phases("Pause"), (std::vector<P>{P::Started, P::Performed, P::Canceled})) << c.name;
    EXPECT_TRUE(pause.wasReleasedThisFrame());
    rig.frame();
    // The extra frame adds nothing: Started, Performed and Canceled are the whole tap.
    EXPECT_EQ(r.reports.size(), 3u) << c.name;
}

// As the pause button uses it: a fresh wrapper, only "Pause" on, a toggle on every performed
// report. The time scale the toggle sets to 0 must not stop the next press from resuming.
TEST_P(PauseAction, EachPressTogglesThePauseAndResumesAtTimeScaleZero) {
    const auto& c = GetParam();
    InputRig rig;
    Input_Master pauseButton(rig.input);
    InputAction& pause = pauseButton.Player().Pause();
    pause.Enable();
    // Any scale other than 0 is turned to 0, and 0 is turned back to 1. The callback runs from the
    // frame's input update, so that update has to go on while the scale is 0.
    pause.performed.add(
        [&](CallbackContext&) { rig.engine.setTimeScale(rig.engine.time().timeScale == 0 ? 1.f : 0.f); });
    std::vector<float> scales;
    for (int press = 0; press < 2; ++press) {
        rig.input.queue(c.down);
        rig.frame();
        rig.frame();  // held: no second toggle
        rig.input.queue(c.up);
        rig.frame();
        scales.push_back(rig.engine.time().timeScale);
    }
    // The scale starts at 1, the first press makes it 0 and the second makes it 1. If a held key
    // were reported again, each round would toggle twice and the list would be {1, 1}.
    EXPECT_EQ(scales, (std::vector<float>{0, 1})) << c.name;
}

// The three parameterised tests above run once for each of these controls, six runs in all.
INSTANTIATE_TEST_SUITE_P(Controls, PauseAction,
                         ::testing::Values(PauseCase{"escape", InputRig::key(Key::Escape, true),
                                                     InputRig::key(Key::Escape, false)},
                                           PauseCase{"gamepad start", InputRig::pad(2, B::Start, true),
                                                     InputRig::pad(2, B::Start, false)}));

TEST(PauseAction, AButtonAlreadyDownWhenEnabledMustBePressedAgain) {
    InputRig rig;
    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.frame();
    Input_Master controls(rig.input);
    int performed = 0;
    // Listening starts before Enable, so a report sent by Enable itself would be counted too.
    controls.Player().Pause().performed.add([&](CallbackContext&) { ++performed; });
    controls.Player().Pause().Enable();
    rig.frame();
    // A button needs a fresh press, unlike Movement, which takes up a held direction as soon as it
    // is enabled. Otherwise the key that was down for something else would pause the game.
    EXPECT_EQ(performed, 0);
    rig.input.queue(InputRig::key(Key::Escape, false));
    rig.frame();
    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.frame();
    // Only the press after the release counts, so the total is 1 and not 2.
    EXPECT_EQ(performed, 1);
}

TEST(SuspendedActions, SeeNothingAndAButtonHeldThroughMustBePressedAgain) {
    InputRig rig;
    Input_Master controls(rig.input);
    InputAction& pause = controls.Player().Pause();
    InputAction& move = controls.Player().Movement();
    pause.Enable();
    move.Enable();
    int performed = 0, canceled = 0;
    pause.performed.add([&](CallbackContext&) { ++performed; });
    pause.canceled.add([&](CallbackContext&) { ++canceled; });
    rig.input.queue(InputRig::key(Key::RightArrow, true));
    rig.frame();
    // The right arrow is not released anywhere in this test. Later readings of Movement depend on
    // the suspension alone.
    ASSERT_EQ(move.readVector2(), (Vec2{1, 0}));

    // A press made while suspended is not the game's, and a held direction reads as let go.
    rig.input.suspendActions();
    rig.input.suspendActions();  // nested
    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.frame();
    EXPECT_EQ(performed, 0);
    EXPECT_EQ(move.readVector2(), (Vec2{0, 0}));
    EXPECT_TRUE(rig.input.keyPressed(Key::Escape));  // the devices still read
    // Suspensions are counted: two were made, so this one resume leaves the actions suspended.
    rig.input.resumeActions();
    rig.frame();
    EXPECT_EQ(performed, 0);
    EXPECT_TRUE(rig.input.actionsSuspended());

    // Back: the held direction reads again, the held key has to be let go first.
    rig.input.resumeActions();
    rig.frame();
    EXPECT_FALSE(rig.input.actionsSuspended());
    EXPECT_EQ(move.readVector2(), (Vec2{1, 0}));
    EXPECT_EQ(performed, 0);
    rig.input.queue(InputRig::key(Key::Escape, false));
    rig.frame();
    // The press of Escape was never reported to the action, so its release has nothing to cancel.
    EXPECT_EQ(canceled, 0);
    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.frame();
    // Escape is now down with its press reported, which is the starting point for the next part.
    EXPECT_EQ(performed, 1);

    // Pressed before the suspension: it is let go by the suspension, once.
    rig.input.suspendActions();
    rig.frame();
    EXPECT_EQ(canceled, 1);
    // This release comes while suspended. The suspension has already canceled the press, so
    // canceled stays at 1 to the end.
    rig.input.queue(InputRig::key(Key::Escape, false));
    rig.frame();
    rig.input.resumeActions();
    // The key was let go during the suspension, so this is a fresh press. It counts in the very
    // frame after the resume, with no extra release needed.
    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.frame();
    EXPECT_EQ(performed, 2);
    EXPECT_EQ(canceled, 1);
}

TEST(PauseAction, ACallbackThatTogglesItsOwnActionOffStopsTheReports) {
    InputRig rig;
    Input_Master controls(rig.input);
    InputAction& pause = controls.Player().Pause();
    pause.Enable();
    int performed = 0;
    // Started comes before Performed within the same frame, so the action is switched off between
    // its two reports. The second one must then be dropped.
    pause.started.add([&](CallbackContext& c) { c.action->Disable(); });
    pause.performed.add([&](CallbackContext&) { ++performed; });
    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.frame();
    EXPECT_EQ(performed, 0);
    EXPECT_FALSE(pause.enabled());
}

// Both wrappers read the same input, but each has its own actions, so enabling one in the first
// leaves its namesake in the second off.
TEST(Wrappers, EachSeesOnlyTheActionItEnabled) {
    InputRig rig;
    Input_Master player(rig.input), pauseButton(rig.input);
    player.Player().Movement().Enable();
    pauseButton.Player().Pause().Enable();
    Receiver onPlayer, onPause;
    // Each receiver is attached to both actions of its wrapper. What it hears is limited only by
    // which action was enabled.
    player.Player().SetCallbacks(&onPlayer);
    pauseButton.Player().SetCallbacks(&onPause);

    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.input.queue(InputRig::key(Key::RightArrow, true));
    rig.frame();

    EXPECT_TRUE(onPlayer.phases("Pause").empty());
    EXPECT_EQ(onPlayer.phases("Movement").size(), 1u);
    EXPECT_EQ(player.Player().Movement().readVector2(), (Vec2{1, 0}));
    EXPECT_FALSE(player.Player().Pause().isPressed());

    EXPECT_TRUE(onPause.phases("Movement").empty());
    // Pause gives two reports for a press, Started and Performed, where Movement gives one for a
    // change of value.
    EXPECT_EQ(onPause.phases("Pause").size(), 2u);
    EXPECT_EQ(pauseButton.Player().Movement().readVector2(), (Vec2{0, 0}));
}

TEST(Wrappers, SetCallbacksReplacesTheReceiver) {
    InputRig rig;
    Input_Master controls(rig.input);
    controls.Enable();
    Receiver first, second;
    // The listeners belong to the wrapper's actions and not to this view. That is why a fresh
    // controls.Player() below sees what was set through it.
    auto view = controls.Player();
    view.SetCallbacks(&first);
    view.SetCallbacks(&second);
    // A size of 2 would mean that the first receiver was still attached beside the second.
    EXPECT_EQ(controls.Player().Pause().performed.size(), 1u);  // not added twice

    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.input.queue(InputRig::key(Key::W, true));
    rig.frame();
    EXPECT_TRUE(first.reports.empty());
    EXPECT_EQ(second.phases("Pause").size(), 2u);
    EXPECT_EQ(second.phases("Movement").size(), 1u);

    // Null takes the receiver off and puts none in its place. The releases that follow must reach
    // nobody.
    view.SetCallbacks(nullptr);
    rig.input.queue(InputRig::key(Key::Escape, false));
    rig.input.queue(InputRig::key(Key::W, false));
    rig.frame();
    // Still the two reports of Pause and the one of Movement from before.
    EXPECT_EQ(second.reports.size(), 3u);
    EXPECT_TRUE(controls.Player().Movement().started.empty());
    EXPECT_TRUE(controls.Player().Pause().canceled.empty());

    // Other listeners on the same reports are left alone.
    int other = 0;
    controls.Player().Pause().performed.add([&](CallbackContext&) { ++other; });
    // Attaching and detaching a receiver around the other listener shows that only the receiver's
    // own entries are taken out. Clearing the whole event would leave other at 0.
    view.SetCallbacks(&first);
    view.SetCallbacks(nullptr);
    rig.input.queue(InputRig::key(Key::Escape, true));
    rig.frame();
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(first.reports.empty());
}

TEST(Wrappers, BindingMaskAndDevicesLimitTheBindings) {
    InputRig rig;
    Input_Master controls(rig.input);
    InputAction& movement = controls.Player().Movement();
    movement.Enable();
    rig.input.queue(InputRig::key(Key::RightArrow, true));
    // The arrow gives (1, 0) and the stick (0, 1), equally long, so only the order of the bindings
    // decides. Both stay held for the rest of the test.
    rig.input.queue(InputRig::stick(1, 0, 1));
    rig.frame();
    EXPECT_EQ(movement.readVector2(), (Vec2{1, 0}));  // equal pushes: the first binding counts

    // The arrow is still down, but with the keyboard left out the stick is the one to be read. The
    // change shows after the next frame.
    controls.devices() = std::vector<std::string>{"Gamepad"};
    rig.frame();
    EXPECT_EQ(movement.readVector2(), (Vec2{0, 1}));

    // The device limit is lifted first, so the zero that follows comes from the mask alone.
    controls.devices().reset();
    controls.bindingMask() = "Touch";  // no binding of this map is in that group
    rig.frame();
    EXPECT_EQ(movement.readVector2(), (Vec2{0, 0}));
}

// The wrapper is made from an engine that has no input. Enabling and a whole frame must still
// work, and the reading stays at zero.
TEST(Wrappers, WithoutAnInputSubsystemActionsStayAtRest) {
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    Input_Master controls(engine);
    controls.Enable();
    engine.frame(0.02);
    EXPECT_EQ(controls.Player().Movement().readVector2(), (Vec2{0, 0}));
}

TEST(Wrappers, DisposeDestroysTheDocument) {
    InputRig rig;
    Input_Master controls(rig.input);
    // An enabled action is one that the input updates, so Dispose has to take it out of those
    // updates as well as destroy it.
    controls.Player().Movement().Enable();
    controls.Dispose();
    EXPECT_FALSE(controls.asset);
    // Asking for an action after Dispose throws; it does not hand out a reference to something
    // destroyed.
    EXPECT_THROW(controls.Player().Movement(), std::logic_error);
    rig.frame();  // the disposed actions are no longer updated
}

TEST(Wrappers, AWrapperOutlivingItsInputIsHarmless) {
    // Declared outside the block, so the wrapper is still there when the rig and its input are
    // destroyed.
    std::unique_ptr<Input_Master> controls;
    {
        InputRig rig;
        controls = std::make_unique<Input_Master>(rig.input);
        // Left enabled on purpose: the actions are in use when the input goes away, so both
        // Disable and the destructor have something to undo without it.
        controls->Enable();
        rig.frame();
    }
    controls->Disable();
    controls.reset();
}

}  // namespace
}  // namespace booster
