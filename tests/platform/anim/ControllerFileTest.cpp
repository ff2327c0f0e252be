/*
 * Checks how animator controllers come out of JSON files, and what the loader reports when a file
 * is broken or absent. The tests write a small controller, load it through the fixture and compare
 * flags, states, clips, transitions and events with the text. Broken input must raise a load error
 * that names both the file and the place in its JSON. The last test goes through a scene file
 * instead, and then runs frames to see the named controller drive a sprite. gtest builds a new
 * fixture for each test, so no controller carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/core/Errors.h"

namespace booster::test {
namespace {

using ControllerFile = AnimFixture;

TEST_F(ControllerFile, ReadsFlagsStatesClipsTransitionsAndEvents) {
    // The "any" transition stands second in this text although the test expects it at index 0, so
    // the check fails if the loader merely keeps file order. The two events are likewise written
    // in the reverse of their time order.
    writeController("Hero", R"({
      "flags": {"isWalking": false, "isLit": true},
      "defaultState": "Idle",
      "states": {
        "Idle": {"frames": ["t/f0"]},
        "Walk": {"frames": ["t/f1", "t/f2"], "frameRate": 8, "speed": 1.5,
                 "events": [{"frame": 1, "operation": "Step", "arg": 2}, {"time": 0.1, "operation": "Tap"}]}
      },
      "transitions": [
        {"from": "Idle", "to": "Walk", "when": {"isWalking": true}},
        {"from": "any", "to": "Idle", "when": {"isLit": false}}
      ]
    })");
    auto c = load("Hero");
    ASSERT_EQ(c->flags().size(), 2u);
    // Flags and states are looked up by name, so the test does not depend on the order in which
    // the loader stores them.
    EXPECT_TRUE(c->flags()[c->flagIndex("isLit")].defaultValue);
    EXPECT_EQ(c->states()[c->defaultState()].name, "Idle");
    const AnimatorState& walk = c->states()[c->stateIndex("Walk")];
    // Two frames at 8 per second give 2 / 8 = 0.25 s. The state's speed of 1.5 is kept apart and
    // must not shorten the clip itself.
    EXPECT_FLOAT_EQ(walk.clip.length, 0.25f);
    EXPECT_EQ(walk.clip.frames[1]->name, "t/f2");
    EXPECT_FLOAT_EQ(walk.speed, 1.5f);
    ASSERT_EQ(walk.clip.events.size(), 2u);
    EXPECT_EQ(walk.clip.events[0].operation, "Tap");  // in time order: 0.1 s before frame 1 (0.125 s)
    // std::get throws if the variant holds another type, so this also checks that a whole number
    // in the JSON stays an int.
    EXPECT_EQ(std::get<int>(walk.clip.events[1].arg), 2);
    // Transitions from any state come first.
    EXPECT_EQ(c->transitions()[0].from, AnimatorTransition::kAnyState);
    EXPECT_EQ(load("Hero"), c);  // loaded once and shared
}

TEST_F(ControllerFile, BrokenFilesNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string json;
        std::string expect;  // a part of the message
    };
    // Valid on its own but for the default: with two states and no "defaultState" the loader has
    // to complain. The cases that are about something else therefore name "A" as the default
    // before adding this text.
    const std::string states = R"("states": {"A": {"frames": ["t/f0"]}, "B": {"frames": ["t/f1"]}})";
    // The expected places read like paths into the JSON, with indices counted from 0. A key is a
    // [time, value] pair, so "/color/0/1" is the value of the first key, and "/position/1/0" is
    // the time of the second key, where 0.5 follows 1.
    const Case cases[] = {
        {"bad JSON", R"({"states": {"A": })", ".json:1:"},
        {"unknown state in a transition",
         R"({"flags": {"x": true}, "defaultState": "A", )" + states +
             R"(, "transitions": [{"from": "A", "to": "Jump", "when": {"x": true}}]})",
         "/transitions/0/to: unknown state \"Jump\""},
        {"unknown flag in a condition",
         R"({"flags": {"x": true}, "defaultState": "A", )" + states +
             R"(, "transitions": [{"from": "any", "to": "B", "when": {"isJumping": true}}]})",
         "/transitions/0/when/isJumping: unknown flag \"isJumping\""},
        {"missing sprite", R"({"states": {"A": {"frames": ["t/f0", "t/nope"]}}})",
         "/states/A/frames/1: sprite \"t/nope\""},
        {"missing sheet", R"({"states": {"A": {"frames": ["ghost/f0"]}}})",
         "/states/A/frames/0: sprite \"ghost/f0\""},
        {"unknown default state", R"({"defaultState": "C", )" + states + "}",
         "/defaultState: unknown state \"C\""},
        {"no default among several", "{" + states + "}", "needs \"defaultState\""},
        {"misspelt key", R"({"states": {"A": {"frames": ["t/f0"], "framerate": 4}}})",
         "/states/A/framerate: unknown key"},
        {"event past the clip",
         R"({"states": {"A": {"frames": ["t/f0"], "events": [{"frame": 2, "operation": "X"}]}}})",
         "/states/A/events/0/frame: frame 2 is outside"},
        {"event without operation", R"({"states": {"A": {"frames": ["t/f0"], "events": [{"frame": 0}]}}})",
         "/states/A/events/0/operation:"},
        {"transition taken every frame",
         R"({"defaultState": "A", )" + states + R"(, "transitions": [{"from": "A", "to": "B"}]})",
         "/transitions/0: a transition needs conditions"},
        {"non-flag condition value",
         R"({"flags": {"x": true}, "defaultState": "A", )" + states +
             R"(, "transitions": [{"from": "A", "to": "B", "when": {"x": 1}}]})",
         "/transitions/0/when/x: expected true or false"},
        {"bad colour key", R"({"states": {"A": {"color": [[0, "#zz0000"]]}}})",
         "/states/A/color/0/1: expected a colour"},
        {"keys out of order", R"({"states": {"A": {"position": [[1, [0, 0]], [0.5, [1, 1]]]}}})",
         "/states/A/position/1/0: keys must be in time order"},
        {"unknown track field",
         R"({"states": {"A": {"tracks": [{"component": "EchoLog", "field": "nope", "keys": [[0, 1]]}]}}})",
         "/states/A/tracks/0/field: EchoLog has no field \"nope\""},
        {"track value of the wrong type",
         R"({"states": {"A": {"tracks": [{"component": "EchoLog", "field": "level", "keys": [[0, "high"]]}]}}})",
         "/states/A/tracks/0/keys/0/1: expected a number"},
        {"no states", R"({"flags": {}})", "a controller needs at least one state"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the case's label
    // and full message are printed with it.
    for (const Case& c : cases) {
        const std::string message = loadError(c.json);
        EXPECT_NE(message.find("assets/anim/Broken"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.expect), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(ControllerFile, AMissingControllerIsALoadError) {
    try {
        load("Nowhere");
        // Reached only if the load did not throw. By default FAIL records the failure and returns,
        // so it does not end up in the catch below.
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/anim/Nowhere.json"), std::string::npos) << e.what();
    }
}

TEST_F(ControllerFile, SceneFilesSetTheControllerByName) {
    // A single state needs no "defaultState". At 10 frames per second each sprite covers 0.1 s of
    // clip, which the speed of 0.5 in the scene stretches to 0.2 s of game time.
    writeController("Blinker", R"({"states": {"On": {"frames": ["t/f0", "t/f1"], "frameRate": 10}}})");
    auto scene = dir.write("scene.json", R"({"objects": [{"name": "Lamp", "components": [
        {"type": "SpriteRenderer"},
        {"type": "Animator", "fields": {"controller": "Blinker", "speed": 0.5}}]}]})");
    engine.loadSceneFile(scene);
    SceneObject* lamp = engine.find("Lamp");
    ASSERT_NE(lamp, nullptr);
    auto* a = lamp->get<Animator>();
    ASSERT_NE(a, nullptr);
    // Loading the same name again must give the very controller the scene attached, not an equal
    // copy.
    EXPECT_EQ(a->controller, load("Blinker"));
    EXPECT_FLOAT_EQ(a->speed(), 0.5f);
    frames(2);
    EXPECT_EQ(lamp->get<SpriteRenderer>()->sprite->name, "t/f0");  // 0.05 s of clip
    // One more frame takes the clip time to the 0.1 s boundary, where the second sprite takes
    // over.
    frames(1);
    EXPECT_EQ(lamp->get<SpriteRenderer>()->sprite->name, "t/f1");

    // The fault lies in what the scene refers to, so the message must give the place in the scene
    // file as well as the name of the controller that was not found.
    auto broken = dir.write("broken.json", R"({"objects": [{"name": "Lamp", "components": [
        {"type": "Animator", "fields": {"controller": "Nowhere"}}]}]})");
    try {
        engine.loadSceneFile(broken);
        FAIL() << "no error";
    } catch (const LoadError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("/objects/0/components/0/fields/controller"), std::string::npos) << m;
        EXPECT_NE(m.find("Nowhere"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace booster::test
