// The device layer: frame edges, either Alt, the most recent gamepad, pointers, scripts and
// recordings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "InputRig.h"
#include "platform/core/Errors.h"
#include "platform/input/Actions.h"

namespace booster {
namespace {

using test::InputRig;
using K = InputEvent::Kind;
using B = GamepadButton;

// An edge is true just for the frame that took the event in, while held lasts from the press to
// the release.
TEST(Keyboard, EdgesLastOneFrameAndATapWithinAFrameHasBoth) {
    InputRig rig;
    rig.input.queue(InputRig::key(Key::Space, true));
    rig.frame();
    EXPECT_TRUE(rig.input.keyHeld(Key::Space));
    EXPECT_TRUE(rig.input.keyPressed(Key::Space));
    rig.frame();
    EXPECT_TRUE(rig.input.keyHeld(Key::Space));
    EXPECT_FALSE(rig.input.keyPressed(Key::Space));
    rig.input.queue(InputRig::key(Key::Space, false));
    rig.frame();
    EXPECT_TRUE(rig.input.keyReleased(Key::Space));
    EXPECT_FALSE(rig.input.keyHeld(Key::Space));

    // Enter is up before this frame and up after it, so comparing held states between frames would
    // miss the tap. The edges have to come from the events themselves.
    rig.input.queue(InputRig::key(Key::Enter, true));
    rig.input.queue(InputRig::key(Key::Enter, false));
    rig.frame();
    EXPECT_TRUE(rig.input.keyPressed(Key::Enter));
    EXPECT_TRUE(rig.input.keyReleased(Key::Enter));
    EXPECT_FALSE(rig.input.keyHeld(Key::Enter));
}

// Key::Alt is the union of the two sides: pressed when the first goes down, released when the last
// comes up.
TEST(Keyboard, AltOnEitherSideIsOneKey) {
    InputRig rig;
    rig.input.queue(InputRig::key(Key::LeftAlt, true));
    rig.frame();
    EXPECT_TRUE(rig.input.keyPressed(Key::Alt));
    rig.input.queue(InputRig::key(Key::RightAlt, true));
    rig.frame();
    EXPECT_FALSE(rig.input.keyPressed(Key::Alt));  // already down
    rig.input.queue(InputRig::key(Key::LeftAlt, false));
    rig.frame();
    EXPECT_FALSE(rig.input.keyReleased(Key::Alt));  // the right one still holds it
    EXPECT_TRUE(rig.input.keyHeld(Key::Alt));
    rig.input.queue(InputRig::key(Key::RightAlt, false));
    rig.frame();
    EXPECT_TRUE(rig.input.keyReleased(Key::Alt));
    EXPECT_FALSE(rig.input.keyHeld(Key::Alt));

    // A fresh press after both sides were up must give a new edge, which shows that the overlap
    // above left neither side counted as down.
    rig.input.queue(InputRig::key(Key::RightAlt, true));
    rig.frame();
    EXPECT_TRUE(rig.input.keyPressed(Key::Alt));
}

// A name is accepted with or without its device prefix. "spacebar" must give no key, so matching
// the start of a name is not enough.
TEST(KeyNames, ReadAsTheActionMapWritesThem) {
    EXPECT_EQ(keyFromName("<Keyboard>/upArrow"), Key::UpArrow);
    EXPECT_EQ(keyFromName("leftAlt"), Key::LeftAlt);
    EXPECT_EQ(keyFromName("space"), Key::Space);
    EXPECT_EQ(keyFromName("Escape"), Key::Escape);
    EXPECT_EQ(keyFromName("w"), Key::W);
    EXPECT_FALSE(keyFromName("spacebar"));
    EXPECT_EQ(gamepadButtonFromName("<Gamepad>/buttonSouth"), B::South);
    EXPECT_EQ(gamepadButtonFromName("dpad/up"), B::DpadUp);
    EXPECT_EQ(gamepadButtonFromName("east"), B::East);
    // A round trip through each key's name. It fails for a key added to the enum without a usable
    // name, and for two keys sharing one, as the lookup can return only one of them.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i)
        EXPECT_EQ(keyFromName(keyName(static_cast<Key>(i))), static_cast<Key>(i))
            << keyName(static_cast<Key>(i));
}

// Current follows use, not connection order, and falls back to a pad that is still connected when
// the current one leaves.
TEST(Gamepads, TheMostRecentlyUsedIsCurrent) {
    InputRig rig;
    EXPECT_EQ(rig.input.currentGamepad(), nullptr);
    rig.input.queue(InputRig::connect(1));
    rig.input.queue(InputRig::connect(2));
    rig.frame();
    ASSERT_TRUE(rig.input.currentGamepad());
    EXPECT_EQ(rig.input.currentGamepad()->id, 1);  // none used yet: the first connected

    rig.input.queue(InputRig::pad(2, B::South, true));
    rig.frame();
    EXPECT_EQ(rig.input.currentGamepad()->id, 2);
    EXPECT_TRUE(rig.input.currentGamepad()->pressed(B::South));

    // A strong stick push counts as a use just as a button does, so pad 1 takes over from pad 2.
    rig.input.queue(InputRig::stick(1, 0.9f, 0));
    rig.frame();
    EXPECT_EQ(rig.input.currentGamepad()->id, 1);
    EXPECT_FALSE(rig.input.currentGamepad()->held(B::South));  // pad 2's button is not pad 1's

    // The push (0.2, 0.1) has a length of about 0.22, too little to count as a use, unlike the 0.9
    // above. Without such a threshold a drifting stick would keep stealing the current place.
    rig.input.queue(InputRig::stick(2, 0.2f, 0.1f));     // resting noise
    rig.input.queue(InputRig::pad(2, B::South, false));  // a release is not a use
    rig.frame();
    EXPECT_EQ(rig.input.currentGamepad()->id, 1);

    // Pad 1 is current here, so its removal must hand over to pad 2. Once that goes too the result
    // is null, so callers have to check before using it.
    rig.input.queue(InputRig::connect(1, false));
    rig.frame();
    EXPECT_EQ(rig.input.currentGamepad()->id, 2);
    rig.input.queue(InputRig::connect(2, false));
    rig.frame();
    EXPECT_EQ(rig.input.currentGamepad(), nullptr);
}

TEST(Pointers, FingersAndMouseWithPressAndRelease) {
    InputRig rig;
    rig.input.queue(InputRig::pointer(1, K::PointerDown, 10, 20));
    rig.input.queue(InputRig::pointer(kMousePointer, K::PointerMove, 5, 5));
    rig.frame();
    ASSERT_TRUE(rig.input.pointer(1));
    EXPECT_TRUE(rig.input.pointer(1)->pressed);
    EXPECT_TRUE(rig.input.pointer(1)->held);
    ASSERT_TRUE(rig.input.pointer(kMousePointer));
    EXPECT_FALSE(rig.input.pointer(kMousePointer)->held);  // hovering

    // Edges belong to one pointer each: finger 1 was pressed a frame ago and has only moved, while
    // finger 2 is new in this frame.
    rig.input.queue(InputRig::pointer(2, K::PointerDown, 100, 200));
    rig.input.queue(InputRig::pointer(1, K::PointerMove, 15, 25));
    rig.frame();
    EXPECT_FALSE(rig.input.pointer(1)->pressed);
    EXPECT_EQ(rig.input.pointer(1)->position, (Vec2{15, 25}));
    EXPECT_TRUE(rig.input.pointer(2)->pressed);

    // The lifted finger stays listed for this one frame, otherwise nobody could read its released
    // edge or its last position.
    rig.input.queue(InputRig::pointer(1, K::PointerUp, 15, 25));
    rig.frame();
    EXPECT_TRUE(rig.input.pointer(1)->released);
    EXPECT_FALSE(rig.input.pointer(1)->held);
    EXPECT_TRUE(rig.input.pointer(2)->held);
    rig.frame();
    EXPECT_EQ(rig.input.pointer(1), nullptr);  // a lifted finger is gone the frame after
    // The mouse has had no event since the first frame and yet stays, because it exists without
    // being pressed.
    EXPECT_TRUE(rig.input.pointer(kMousePointer));
}

// The steps share one rig, so each expectation depends on the events before it and the rows cannot
// be reordered. Lifting the finger leaves touch play on, and so do a key release and a stick push
// of 0.1, as neither counts as a use.
TEST(Pointers, AFingerMeansTouchPlayUntilTheNextKeyOrGamepadUse) {
    InputRig rig;
    struct Step {
        const char* what;
        InputEvent event;
        // What touchInUse() must answer once the event has had its frame.
        bool touch;
    };
    const Step steps[] = {
        {"the mouse is no touch", InputRig::pointer(kMousePointer, K::PointerDown, 5, 5), false},
        {"a finger", InputRig::pointer(1, K::PointerDown, 10, 20), true},
        {"it lifts", InputRig::pointer(1, K::PointerUp, 10, 20), true},
        {"a key", InputRig::key(Key::Space, true), false},
        {"a finger again", InputRig::pointer(2, K::PointerDown, 10, 20), true},
        {"a key let go", InputRig::key(Key::Space, false), true},
        {"a small stick push", InputRig::stick(1, 0.1f, 0), true},
        {"a gamepad button", InputRig::pad(1, GamepadButton::South, true), false},
    };
    EXPECT_FALSE(rig.input.touchInUse());
    for (const Step& s : steps) {
        rig.input.queue(s.event);
        rig.frame();
        EXPECT_EQ(rig.input.touchInUse(), s.touch) << s.what;
    }
}

TEST(Wheel, CountsForOneFrame) {
    InputRig rig;
    // Two wheel events in one frame add up: 1.5 + 0.5 = 2 on frame 2. The range repeats its event
    // on frames 3 and 4, giving -1 each time, not a growing sum. Frames 1 and 5 read 0.
    rig.input.loadScriptText("2: wheel 1.5; wheel 0.5\n3-4: wheel -1\n");
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        rig.frame();
        seen.push_back(rig.input.wheel());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 2, -1, -1, 0}));
}

TEST(Scripts, HoldsLastForTheirFramesAndEventsHappenInOrder) {
    InputRig rig;
    // A hold releases itself after the last frame of its range: space is down on frames 2 to 4 and
    // up on 5. A plain "down" has no such end, so pad 2's south button stays held from frame 3
    // until the last sample.
    rig.input.loadScriptText(R"(# a comment line
2-4: hold key space      # held on frames 2, 3 and 4
3:   pad 2 down south; hold touch 1 40 50
5:   pad 2 stick left 0 1
6-7: hold pad 1 start
)",
                             "run.txt");
    std::vector<bool> space, south, touch, start;
    for (int f = 1; f <= 8; ++f) {
        rig.frame();
        space.push_back(rig.input.keyHeld(Key::Space));
        // No line of the script connects a pad; its first event brings it in. Before that the
        // lookup may give null, which is counted as not held. The same goes for the touch and for
        // pad 1.
        const Gamepad* p2 = rig.input.gamepad(2);
        south.push_back(p2 && p2->held(B::South));
        const Pointer* t = rig.input.pointer(1);
        touch.push_back(t && t->held);
        const Gamepad* p1 = rig.input.gamepad(1);
        start.push_back(p1 && p1->held(B::Start));
        if (f == 3) {
            EXPECT_EQ(t->position, (Vec2{40, 50}));
        }
        if (f == 5) {
            EXPECT_EQ(p2->leftStick, (Vec2{0, 1}));
        }
    }
    EXPECT_EQ(space, (std::vector<bool>{0, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(south, (std::vector<bool>{0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(touch, (std::vector<bool>{0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(start, (std::vector<bool>{0, 0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(rig.input.currentGamepad()->id, 1);  // used last, on frame 6
}

// Quit acts within the engine step of its own frame: not at loading, not on frames 1 and 2, but by
// the end of the third call.
TEST(Scripts, QuitStopsTheGame) {
    InputRig rig;
    rig.input.loadScriptText("3: quit\n");
    rig.frame();
    rig.frame();
    EXPECT_FALSE(rig.engine.quitRequested());
    rig.frame();
    EXPECT_TRUE(rig.engine.quitRequested());
}

// One script that must be refused, with a part of the expected error; the full error may say more.
struct ScriptErrorCase {
    const char* text;
    const char* message;
};

// GoogleTest finds this by its argument's namespace and uses it to print a failing case. Without
// it the struct would appear as a dump of its bytes.
void PrintTo(const ScriptErrorCase& c, std::ostream* os) {
    *os << c.text;
}

// Ties the parameter type to the suite, so that each row of the table below runs as a test of its
// own with a fresh rig.
class ScriptError : public ::testing::TestWithParam<ScriptErrorCase> {};

TEST_P(ScriptError, NamesFileAndLine) {
    InputRig rig;
    try {
        rig.input.loadScriptText(GetParam().text, "play.txt");
        // FAIL returns from the test instead of throwing, so the handler below does not see it. An
        // exception of another type passes the handler by and fails the test too.
        FAIL() << "no error for " << GetParam().text;
    } catch (const LoadError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptError,
    ::testing::Values(
        ScriptErrorCase{"5 key down space\n", "play.txt:1: expected \"FRAME: event\""},
        ScriptErrorCase{"# fine\n\n0: key down space\n", "play.txt:3: frames are counted from 1"},
        ScriptErrorCase{"3: key down spce\n", "play.txt:1: unknown key \"spce\""},
        ScriptErrorCase{"1: key hop space\n", "play.txt:1: unknown action \"hop\" for key"},
        ScriptErrorCase{"4-2: hold key a\n", "play.txt:1: a range must not end before it starts"},
        ScriptErrorCase{"2: pad 0 down south\n", "play.txt:1: \"0\" is not a valid gamepad id"},
        ScriptErrorCase{"2: pad 1 down jump\n", "play.txt:1: unknown gamepad button \"jump\""},
        ScriptErrorCase{"2: touch 1 down 10\n", "play.txt:1: missing y"},
        ScriptErrorCase{"2: mouse down 10 x\n", "play.txt:1: \"x\" is not a number (y)"},
        ScriptErrorCase{"2: key down a b\n", "play.txt:1: unexpected \"b\""},
        ScriptErrorCase{"2: hold wheel 1\n", "play.txt:1: unknown event \"wheel\" to hold"},
        ScriptErrorCase{"2: key down a;\n", "play.txt:1: missing event"},
        ScriptErrorCase{"x: quit\n", "play.txt:1: \"x\" is not a frame number"},
        // Hostile ranges and frame times: each once looped for ever, ate gigabytes or ran the
        // game with an unbounded frame time.
        ScriptErrorCase{"1-18446744073709551615: key down a\n",
                        "play.txt:1: frame 18446744073709551615 lies beyond frame 100000000"},
        ScriptErrorCase{"99999999999999999999: quit\n",
                        "play.txt:1: \"99999999999999999999\" is not a frame number"},
        ScriptErrorCase{"1-50000000: key down a\n",
                        "play.txt:1: the script lists events on more than 1000000 frames"},
        ScriptErrorCase{"1-600000: key down a\n600001-1200000: key up a\n",
                        "play.txt:2: the script lists events on more than"},
        ScriptErrorCase{"1: dt 1e300\n", "play.txt:1: \"1e300\" is not a frame time from 0 to 1 second"},
        ScriptErrorCase{"1: dt nan\n", "play.txt:1: \"nan\" is not a frame time"},
        ScriptErrorCase{"1: dt -0.01\n", "play.txt:1: \"-0.01\" is not a frame time"},
        ScriptErrorCase{"1: dt 1.5\n", "play.txt:1: \"1.5\" is not a frame time"}));

// Holds are kept as two events however long they last, so a long hold is cheap.
TEST(Scripts, ALongHoldIsCheap) {
    InputRig rig;
    // The range ends just inside the last allowed frame, 100000000, but covers far more than the
    // 1000000 frames that repeated events may list, so a hold must not be counted frame by frame.
    // "dt 1" is the upper end of the accepted frame times.
    EXPECT_NO_THROW(rig.input.loadScriptText("1-99999999: hold key a\n1: dt 1\n"));
}

// On Linux a stream may open a folder and fail only when read, so this case needs a message of its
// own.
TEST(Scripts, AFolderIsNotAScript) {
    InputRig rig;
    test::TempDir dir;
    EXPECT_THAT([&] { rig.input.loadScript(dir.path()); },
                ::testing::ThrowsMessage<LoadError>(
                    ::testing::HasSubstr(dir.path().string() + ": is a folder, not an input script")));
}

TEST(Scripts, AMissingFileIsNamed) {
    InputRig rig;
    EXPECT_THAT([&] { rig.input.loadScript("/nonexistent/play.txt"); },
                ::testing::ThrowsMessage<LoadError>(::testing::HasSubstr("/nonexistent/play.txt")));
}

// The second script fails on its key name, yet the first must still press space on frame 2.
// Loading therefore has to parse the whole text before it gives up the old events.
TEST(Scripts, ABrokenScriptReplacesNothing) {
    InputRig rig;
    rig.input.loadScriptText("2: key down space\n");
    EXPECT_THROW(rig.input.loadScriptText("2: key down nope\n"), LoadError);
    rig.frame();
    rig.frame();
    EXPECT_TRUE(rig.input.keyHeld(Key::Space));
}

// What a frame looked like to the game, for comparing runs.
struct Snapshot {
    // Kept beside the state derived from them, so that a replay reaching the same state through
    // different events is caught too.
    std::vector<InputEvent> events;
    Vec2 movement;
    // Id of the current gamepad, or 0 when there is none.
    int pad;
    std::vector<std::tuple<int, float, float, bool, bool, bool>> pointers;
    float wheel;
    bool altPressed;
    // Compares member by member and exactly, floats included, so a value rounded on its way
    // through the file makes the frames differ.
    bool operator==(const Snapshot&) const = default;
};

// Take it right after frame(): the wheel, the Alt press and the pointer edges last for one frame
// only.
Snapshot snapshot(const Input& in, const InputAction& movement) {
    Snapshot s{
        in.frameEvents(), movement.readVector2(), in.currentGamepad() ? in.currentGamepad()->id : 0, {},
        in.wheel(),       in.keyPressed(Key::Alt)};
    // Copied in the order Input lists them. Vectors compare by position, so a replay has to list
    // its pointers in that order as well.
    for (auto& p : in.pointers())
        s.pointers.emplace_back(p.id, p.position.x, p.position.y, p.held, p.pressed, p.released);
    return s;
}

// Gives Move two sources, the left stick and a composite of the A and D keys, so that the plan can
// drive it from either device. The two part rows belong to the "2DVector" row before them.
std::unique_ptr<InputActionAsset> movementMap(Input& input) {
    auto a = InputActionAsset::fromJson(
        R"({"maps": [{"name": "P", "actions": [{"name": "Move", "type": "PassThrough"}],
        "bindings": [{"name": "", "path": "<Gamepad>/leftStick", "action": "Move"},
                     {"name": "K", "path": "2DVector", "action": "Move", "isComposite": true},
                     {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
                     {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true}]}]})",
        &input);
    a->Enable();
    return a;
}

// Records eight frames, then replays the file on two fresh rigs. Nothing is queued during a
// replay, so its input comes from the file alone, and the second run shows that reading the file
// once does not change what it gives.
TEST(Recording, ReplayingARecordingGivesTheSameFramesEveryTime) {
    test::TempDir dir;
    const auto file = dir / "run.txt";
    // Awkward values on purpose: they must come back bit for bit.
    const std::vector<std::vector<InputEvent>> plan = {
        {InputRig::connect(3), InputRig::stick(3, 0.1234567f, -0.987654f)},
        {InputRig::key(Key::D, true), InputRig::pointer(1, K::PointerDown, 33.3f, 1e-3f)},
        {},
        {InputRig::key(Key::LeftAlt, true), InputRig::key(Key::LeftAlt, false),
         InputRig::pad(4, B::East, true)},
        {InputRig::pointer(1, K::PointerMove, 1.0f / 3.0f, 2.5f), InputRig::pointer(0, K::PointerMove, 7, 8)},
        {InputRig::pointer(1, K::PointerUp, 1, 2), InputRig::key(Key::D, false)},
        {},
        {InputRig::connect(3, false)},
    };
    std::vector<Snapshot> recorded;
    {
        // Lives in a block of its own: no call ends the recording, so the rig has to be destroyed
        // before the replay opens the file.
        InputRig rig;
        // Declared after the rig and so destroyed before it, while the Input it was given still
        // exists.
        auto map = movementMap(rig.input);
        rig.input.startRecording(file);
        for (std::size_t f = 0; f < plan.size(); ++f) {
            for (auto& e : plan[f]) rig.input.queue(e);
            // Added by hand, as the rig has no shorthand for the wheel. It lands on a frame whose
            // plan is empty, and -0.1 has no exact binary form, so it tests the round trip as
            // well.
            if (f == 2) {
                InputEvent w;
                w.kind = K::Wheel;
                w.y = -0.1f;
                rig.input.queue(w);
            }
            // Noted before the step it belongs to. The times run from 0.016 to 0.023, a different
            // one for each frame, so one stored against the wrong frame would show. They are
            // separate from the 0.02 that the rig steps by.
            rig.input.noteFrameTime(0.016 + 0.001 * static_cast<double>(f));
            rig.frame();
            recorded.push_back(snapshot(rig.input, *map->FindAction("Move")));
        }
    }
    for (int run = 0; run < 2; ++run) {
        InputRig rig;
        auto map = movementMap(rig.input);
        rig.input.loadScript(file);
        for (std::size_t f = 0; f < plan.size(); ++f) {
            // Asked before the step, because it tells how long the coming frame should be: 0.016
            // ahead of the first. The assertion also guards the dereference below.
            ASSERT_TRUE(rig.input.scriptFrameTime());
            // Exact comparison of doubles works here because both sides come from the same
            // expression, provided the file keeps every bit.
            EXPECT_EQ(*rig.input.scriptFrameTime(), 0.016 + 0.001 * static_cast<double>(f));
            rig.frame();
            EXPECT_EQ(snapshot(rig.input, *map->FindAction("Move")), recorded[f])
                << "run " << run << " frame " << f + 1;
        }
    }
}

// The error carries the system's own reason after the path, so the expected text depends on the
// platform's wording. A failed start must also leave recording() false.
TEST(Recording, AnUnwritablePathIsAnError) {
    InputRig rig;
    EXPECT_THAT(
        [&] { rig.input.startRecording("/nonexistent/dir/run.txt"); },
        ::testing::ThrowsMessage<LoadError>(::testing::StartsWith(
            "/nonexistent/dir/run.txt: cannot write the input recording (No such file or directory)")));
    EXPECT_FALSE(rig.input.recording());
}

// The environment belongs to the whole process, so the variable is put back at the end for the
// tests that run afterwards.
TEST(Config, TheConfigFolderFollowsXdg) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the calls to setenv below may invalidate the text that getenv points
    // to. From here on the pointer only tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(InputConfig::defaultConfigDir(), std::filesystem::path("/tmp/cfg/booster"));
    unsetenv("XDG_CONFIG_HOME");
    // The fallback is built from HOME, so it can be checked only where HOME is set.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(InputConfig::defaultConfigDir(), std::filesystem::path(home) / ".config" / "booster");
    }
    if (const char* home = std::getenv("HOME")) {
        setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
        EXPECT_EQ(InputConfig::defaultConfigDir(), std::filesystem::path(home) / ".config" / "booster")
            << "a relative folder is ignored, as the XDG rules say";
    }
    // Cleared first and set again only if it existed, so a variable that was absent ends up
    // absent, not present and empty.
    unsetenv("XDG_CONFIG_HOME");
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace booster
