#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/core/Log.h"

namespace booster::test {
namespace {

// Idle ⇄ Walk on "isWalking", Jump on "isJumping", Dead from any state on "isDead".
const char* kWalker = R"({
  "flags": {"isWalking": false, "isJumping": false, "isDead": false},
  "defaultState": "Idle",
  "states": {
    "Idle": {"frames": ["t/f0"]},
    "Walk": {"frames": ["t/f0", "t/f1", "t/f2", "t/f3"], "frameRate": 10},
    "Jump": {"frames": ["t/f2"]},
    "Dead": {"frames": ["t/f3"], "loop": false}
  },
  "transitions": [
    {"from": "Idle", "to": "Walk", "when": {"isWalking": true}},
    {"from": "Walk", "to": "Idle", "when": {"isWalking": false}},
    {"from": "Idle", "to": "Jump", "when": {"isJumping": true}},
    {"from": "Walk", "to": "Jump", "when": {"isJumping": true}},
    {"from": "Jump", "to": "Idle", "when": {"isJumping": false}},
    {"from": "any", "to": "Dead", "when": {"isDead": true}}
  ]
})";

using AnimatorStates = AnimFixture;

TEST_F(AnimatorStates, TransitionsFollowTheFlagsOnePerFrame) {
    auto& a = make(kWalker);
    EXPECT_EQ(a.currentStateName(), "");  // nothing before the first frame
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(shown(a), "f0");

    struct Step {
        const char* flag;
        bool value;
        const char* state;
    };
    const Step steps[] = {
        {"isWalking", true, "Walk"},  {"isJumping", true, "Jump"},
        {"isJumping", false, "Idle"},  // then on to Walk next frame: isWalking is still on
        {nullptr, false, "Walk"},     {"isDead", true, "Dead"},  // from any state
        {"isWalking", false, "Dead"},                            // nothing leaves Dead
        {"isDead", true, "Dead"},                                // from any never restarts its own target
    };
    for (const Step& s : steps) {
        if (s.flag) a.setBool(s.flag, s.value);
        frames(1);
        EXPECT_EQ(a.currentStateName(), s.state) << "after " << (s.flag ? s.flag : "(nothing)");
    }
    EXPECT_EQ(shown(a), "f3");
    EXPECT_GT(a.stateTime(), 0.f);  // not restarted on every frame
    EXPECT_TRUE(a.getBool("isDead"));
    EXPECT_FALSE(a.getBool("isWalking"));
}

TEST_F(AnimatorStates, FlagsSetBeforeTheFirstFrameAreHonouredAtOnce) {
    auto& a = make(kWalker);
    a.setBool("isWalking", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_EQ(shown(a), "f0");  // the state's first pose
}

TEST_F(AnimatorStates, AllConditionsMustHoldAndAfterClipWaitsForThePass) {
    auto& a = make(R"({
      "flags": {"a": false, "b": false},
      "defaultState": "S",
      "states": {
        "S": {"frames": ["t/f0"]},
        "Both": {"frames": ["t/f1", "t/f2"], "frameRate": 10, "loop": false},
        "Next": {"frames": ["t/f3"]}
      },
      "transitions": [
        {"from": "S", "to": "Both", "when": {"a": true, "b": false}},
        {"from": "Both", "to": "Next", "afterClip": true}
      ]
    })");
    a.setBool("a", true);
    a.setBool("b", true);
    frames(2);
    EXPECT_EQ(a.currentStateName(), "S");
    a.setBool("b", false);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Both");
    frames(2);  // 0.2 s: the 0.2 s clip has just ended
    EXPECT_EQ(a.currentStateName(), "Both");
    EXPECT_EQ(shown(a), "f2");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Next");
}

TEST_F(AnimatorStates, UnknownFlagsAreIgnoredWithOneWarning) {
    auto& a = make(kWalker);
    std::vector<std::string> lines;
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    a.setBool("hasDrysuit", true);
    a.setBool("hasDrysuit", true);
    EXPECT_FALSE(a.getBool("hasDrysuit"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("hasDrysuit"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------

using AnimatorPlayback = AnimFixture;

const char* kLoop = R"({"states": {"Run": {"frames": ["t/f0", "t/f1", "t/f2", "t/f3"], "frameRate": 10}}})";

TEST_F(AnimatorPlayback, LoopsAndHoldsTheLastFrame) {
    auto& loop = make(kLoop);
    auto& hold =
        make(R"({"states": {"Once": {"frames": ["t/f0", "t/f1", "t/f2"], "frameRate": 10, "loop": false}}})");
    std::vector<std::string> seenLoop, seenHold;
    for (int i = 0; i < 7; ++i) {
        frames(1);
        seenLoop.push_back(shown(loop));
        seenHold.push_back(shown(hold));
    }
    EXPECT_EQ(seenLoop, (std::vector<std::string>{"f0", "f1", "f2", "f3", "f0", "f1", "f2"}));
    EXPECT_EQ(seenHold, (std::vector<std::string>{"f0", "f1", "f2", "f2", "f2", "f2", "f2"}));
}

// The animator keeps the sprite renderer it found between frames: one added later, or one that
// replaces a removed one, takes over the frames.
TEST_F(AnimatorPlayback, ASpriteRendererAddedOrReplacedLaterShowsTheFrames) {
    auto& a = make(kLoop, "C", false);
    frames(2);  // f0, f1, with nowhere to show them
    auto& first = a.object().add<SpriteRenderer>();
    frames(1);
    EXPECT_EQ(shown(a), "f2");
    engine.remove(first);
    auto& second = a.object().add<SpriteRenderer>();
    frames(1);  // the removed one is freed with this frame
    ASSERT_TRUE(second.sprite);
    EXPECT_EQ(second.sprite->name, "t/f3");
}

TEST_F(AnimatorPlayback, SpeedScalesPlaybackAndZeroFreezes) {
    auto& normal = make(kLoop);
    auto& twice = make(kLoop);
    auto& frozen = make(kLoop);
    twice.setSpeed(2);
    frames(1);  // first poses
    frozen.setSpeed(0);
    frames(1);
    EXPECT_NEAR(normal.stateTime(), 0.1f, 1e-5);
    EXPECT_NEAR(twice.stateTime(), 0.2f, 1e-5);
    EXPECT_EQ(shown(twice), "f2");
    frames(20);
    EXPECT_EQ(frozen.stateTime(), 0.f);
    EXPECT_EQ(shown(frozen), "f0");
    frozen.setSpeed(-3);  // does not play backwards
    frames(2);
    EXPECT_EQ(frozen.stateTime(), 0.f);
    frozen.setSpeed(1);
    frames(1);
    EXPECT_EQ(shown(frozen), "f1");
}

TEST_F(AnimatorPlayback, TimeScaleFreezesUnlessUnscaled) {
    auto& scaled = make(kLoop);
    auto& menu = make(kLoop);
    menu.unscaledTime = true;
    frames(1);
    engine.setTimeScale(0);
    frames(2);
    EXPECT_EQ(shown(scaled), "f0");
    EXPECT_EQ(shown(menu), "f2");
}

TEST_F(AnimatorPlayback, SwitchedOffStaysWhereItIsAndResumes) {
    auto& a = make(kWalker);
    a.setBool("isWalking", true);
    frames(3);  // Walk at 0.2 s
    ASSERT_EQ(shown(a), "f2");
    a.setEnabled(false);
    renderer(a).sprite = engine.assets().get<Sprite>("t/f0");  // a still frame set by game code
    a.setBool("isDead", true);
    frames(5);
    EXPECT_EQ(shown(a), "f0");
    EXPECT_EQ(a.currentStateName(), "Walk");
    a.setEnabled(true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Dead");
}

TEST_F(AnimatorPlayback, ControllerReplacementKeepsSharedFlagsAndStartsTheNewDefault) {
    auto& a = make(kWalker);
    a.setBool("isWalking", true);
    frames(3);
    ASSERT_EQ(a.currentStateName(), "Walk");

    // A suit look: its own states; "isWalking" shared, "isWearing" new with default true.
    writeController("Suit", R"({
      "flags": {"isWalking": false, "isWearing": true},
      "defaultState": "SuitIdle",
      "states": {"SuitIdle": {"frames": ["t/f1"]}, "SuitWalk": {"frames": ["t/f3", "t/f2"], "frameRate": 1}},
      "transitions": [{"from": "SuitIdle", "to": "SuitWalk", "when": {"isWalking": true}}]
    })");
    auto suit = load("Suit");
    a.setController(suit);
    EXPECT_TRUE(a.getBool("isWalking"));
    EXPECT_TRUE(a.getBool("isWearing"));
    EXPECT_FALSE(a.getBool("isDead"));  // gone with the old controller
    frames(1);
    EXPECT_EQ(a.currentStateName(), "SuitWalk");  // the default, left at once for the flags
    EXPECT_EQ(shown(a), "f3");

    frames(1);
    const float t = a.stateTime();
    a.setController(suit);  // the same one: nothing restarts
    frames(1);
    EXPECT_GT(a.stateTime(), t);

    a.setController(nullptr);
    renderer(a).sprite = nullptr;
    frames(2);
    EXPECT_EQ(a.currentStateName(), "");
    EXPECT_EQ(shown(a), "");
}

// ---------------------------------------------------------------------------------------------

using AnimatorEvents = AnimFixture;

// Hit at frame 2 of a four-frame loop at 10 frames a second: once every 0.4 s.
const char* kHitter = R"({"states": {"Swing": {
  "frames": ["t/f0", "t/f1", "t/f2", "t/f3"], "frameRate": 10,
  "events": [{"frame": 2, "operation": "Hit"}]}}})";

TEST_F(AnimatorEvents, FireOnceAtTheirFrameEachLoop) {
    auto& a = make(kHitter);
    auto& echo = a.object().add<EchoLog>();
    std::vector<int> hitFrames;
    events(a).onHit = [&] { hitFrames.push_back(a.currentFrame()); };
    frames(13);  // 1.2 s of playback: passes frame 2 at 0.2, 0.6 and 1.0 s
    EXPECT_EQ(hitFrames, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(echo.hits, 3);  // every component with the operation hears it
}

TEST_F(AnimatorEvents, ALargeStepFiresEveryPassedEventInOrder) {
    auto& a = make(R"({"states": {"S": {
      "frames": ["t/f0", "t/f1", "t/f2", "t/f3"], "frameRate": 10,
      "events": [{"frame": 3, "operation": "Say", "arg": "late"}, {"frame": 1, "operation": "Say", "arg": "early"},
                 {"time": 0.4, "operation": "Other"}]}}})");
    frames(1);
    frames(1, 0.35);  // passes frames 1 and 3
    EXPECT_EQ(events(a).calls, (std::vector<std::string>{"Say:early", "Say:late"}));
    events(a).calls.clear();
    a.setSpeed(3);
    frames(1, 1.0);  // a frame counts at most 1/3 s: 1 s of clip, 0.35 → 1.35, over two whole passes
    EXPECT_EQ(events(a).calls, (std::vector<std::string>{"Other", "Say:early", "Say:late", "Other",
                                                         "Say:early", "Say:late", "Other", "Say:early"}));
}

TEST_F(AnimatorEvents, HoldClipFiresItsEndEventOnceAndFrameZeroOnEntry) {
    auto& a = make(R"({
      "flags": {"again": false},
      "defaultState": "Attack",
      "states": {
        "Attack": {"frames": ["t/f0", "t/f1"], "frameRate": 10, "loop": false,
                   "events": [{"frame": 0, "operation": "Say", "arg": "start"},
                              {"frame": 2, "operation": "Say", "arg": "end"}]},
        "Rest": {"frames": ["t/f3"]}
      },
      "transitions": [{"from": "Rest", "to": "Attack", "when": {"again": true}},
                      {"from": "Attack", "to": "Rest", "when": {"again": false}, "afterClip": true}]
    })");
    a.setBool("again", true);  // keeps it in Attack after the pass
    frames(1);
    EXPECT_EQ(events(a).calls, (std::vector<std::string>{"Say:start"}));
    frames(10);
    EXPECT_EQ(events(a).calls, (std::vector<std::string>{"Say:start", "Say:end"}));
    a.setBool("again", false);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Rest");
    a.setBool("again", true);
    frames(1);
    EXPECT_EQ(events(a).calls, (std::vector<std::string>{"Say:start", "Say:end", "Say:start"}));
}

TEST_F(AnimatorEvents, AnEventThatSwitchesTheAnimatorOffEndsThePlayback) {
    // As a death handler does: switch the animation off and show a still frame.
    auto& a = make(R"({"states": {"S": {"frames": ["t/f0", "t/f1", "t/f2", "t/f3"], "frameRate": 10,
      "events": [{"frame": 1, "operation": "Hit"}, {"frame": 1, "operation": "Other"}]}}})");
    events(a).onHit = [&] {
        a.setEnabled(false);
        renderer(a).sprite = engine.assets().get<Sprite>("t/f3");
    };
    frames(1);
    frames(1, 0.3);
    EXPECT_EQ(events(a).calls, (std::vector<std::string>{"Hit"}));
    EXPECT_EQ(shown(a), "f3");
    frames(5);
    EXPECT_EQ(shown(a), "f3");
}

TEST_F(AnimatorEvents, AnEventThatRemovesItsObjectIsSafe) {
    auto& a = make(kHitter);
    SceneObject& o = a.object();
    Ref<Animator> ref(&a);
    events(a).onHit = [&] { engine.remove(o); };
    frames(1);
    frames(1, 0.3);  // passes the event; the object goes at the end of the frame
    frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorEvents, AnOperationNoComponentHasWarnsOnce) {
    auto& a = make(R"({"states": {"S": {"frames": ["t/f0", "t/f1"], "frameRate": 10,
      "events": [{"frame": 1, "operation": "BreakPlatform"}]}}})");
    std::vector<std::string> lines;
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    frames(10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("BreakPlatform"), std::string::npos);
    (void)a;
}

// ---------------------------------------------------------------------------------------------

using AnimatorTracks = AnimFixture;

TEST_F(AnimatorTracks, ColourAndPositionFollowTheirKeys) {
    auto& a = make(R"({"states": {"Fade": {"loop": false,
      "color": [[0, "#000000ff"], [1, "#00000000"]],
      "position": [[0, [0, -4]], [0.5, [2, 0]]]}}})");
    a.object().setLocalPosition({9, 9, 3});
    renderer(a).sprite = engine.assets().get<Sprite>("t/f1");
    struct Expect {
        int frames;
        float alpha;
        Vec2 pos;
    };
    // After n frames of 0.1 s the clip is at (n - 1) × 0.1 s.
    const Expect table[] = {
        {1, 1.f, {0, -4}}, {3, 0.8f, {0.8f, -2.4f}}, {6, 0.5f, {2, 0}}, {11, 0.f, {2, 0}}, {20, 0.f, {2, 0}}};
    int ran = 0;
    for (const Expect& e : table) {
        frames(e.frames - ran);
        ran = e.frames;
        const Color c = renderer(a).color;
        EXPECT_NEAR(c.a, e.alpha, 1e-4) << "after " << e.frames << " frames";
        EXPECT_EQ(c.r, 0.f);
        EXPECT_NEAR(a.object().localPosition().x, e.pos.x, 1e-4);
        EXPECT_NEAR(a.object().localPosition().y, e.pos.y, 1e-4);
        EXPECT_EQ(a.object().localPosition().z, 3.f);
    }
    EXPECT_EQ(shown(a), "f1");  // a clip without frames leaves the sprite alone
}

TEST_F(AnimatorTracks, StepTracksBlink) {
    auto& a = make(R"({"states": {"Blink": {"length": 0.4,
      "color": {"step": true, "keys": [[0, [1, 1, 1, 1]], [0.2, [1, 0, 0, 0.5]]]}}}})");
    std::vector<float> alpha;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        alpha.push_back(renderer(a).color.a);
    }
    EXPECT_EQ(alpha, (std::vector<float>{1, 1, 0.5f, 0.5f, 1, 1}));
}

TEST_F(AnimatorTracks, FieldTracksReachComponentsOnChildren) {
    auto& a = make(R"({"states": {"Low": {"length": 1,
      "tracks": [{"object": "Bar/Fill", "component": "EchoLog", "field": "level", "keys": [[0, 0], [1, 10]]},
                 {"object": "Bar/Fill", "component": "EchoLog", "field": "tint",
                  "keys": [[0, "#ff0000"], [1, "#0000ff"]]}]}}})");
    auto& bar = engine.createObject("Bar", &a.object());
    auto& fill = engine.createObject("Fill", &bar);
    auto& echo = fill.add<EchoLog>();
    frames(4);  // 0.3 s
    EXPECT_NEAR(echo.level, 3.f, 1e-4);
    EXPECT_NEAR(echo.tint.r, 0.7f, 1e-4);
    EXPECT_NEAR(echo.tint.b, 0.3f, 1e-4);
}

TEST_F(AnimatorTracks, WithoutASpriteRendererTheLookGoesToSpriteAndColourFields) {
    auto& a = make(R"({"states": {"S": {"frames": ["t/f0", "t/f1"], "frameRate": 10,
      "color": [[0, "#ffffffff"], [0.2, "#ffffff00"]]}}})",
                   "Panel", false);
    auto& swatch = a.object().add<Swatch>();
    frames(2);
    ASSERT_NE(swatch.sprite, nullptr);
    EXPECT_EQ(swatch.sprite->name, "t/f1");
    EXPECT_NEAR(swatch.color.a, 0.5f, 1e-4);
}

// The frames keep reaching the field every frame (as a SpriteRenderer's sprite is kept on the
// clip), go to a graphic that replaces a removed one, and follow a state change.
TEST_F(AnimatorTracks, FramesWithoutASpriteRendererFollowTheGraphicAndTheState) {
    auto& a = make(R"({"flags": {"alt": false}, "defaultState": "S", "states": {
      "S": {"frames": ["t/f0", "t/f1"], "frameRate": 10}, "T": {"frames": ["t/f3"]}},
      "transitions": [{"from": "S", "to": "T", "when": {"alt": true}}]})",
                   "Panel", false);
    auto& first = a.object().add<Swatch>();
    frames(4);  // f0 f1 f0 f1
    EXPECT_EQ(first.sprite->name, "t/f1");
    first.sprite = nullptr;
    frames(1);
    ASSERT_NE(first.sprite, nullptr) << "a sprite set meanwhile is replaced by the next pose";
    EXPECT_EQ(first.sprite->name, "t/f0");
    engine.remove(first);
    auto& second = a.object().add<Swatch>();
    frames(1);  // the removed one is freed with this frame
    ASSERT_NE(second.sprite, nullptr);
    EXPECT_EQ(second.sprite->name, "t/f1");
    a.setBool("alt", true);
    frames(1);
    EXPECT_EQ(second.sprite->name, "t/f3");
}

}  // namespace
}  // namespace booster::test
