// The player's rebindings: overrides on top of an action map document, kept in the configuration
// folder, applied to live documents at once and to every document read later.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "InputRig.h"
#include "platform/core/Log.h"
#include "platform/input/Actions.h"

namespace booster {
namespace {

using test::InputRig;

// Overrides are keyed by the "id" values here. The "move" row only declares the composite: the
// four rows after it carry its real control paths, each with its own id, so one direction can be
// rebound alone.
const char* const kDoc = R"json({
    "name": "Test",
    "maps": [ { "name": "Player",
        "actions": [ { "name": "Jump", "type": "Button" }, { "name": "Move", "type": "PassThrough" } ],
        "bindings": [
            { "id": "jump-key", "path": "<Keyboard>/space", "action": "Jump" },
            { "id": "jump-pad", "path": "<Gamepad>/buttonSouth", "action": "Jump" },
            { "id": "move", "path": "2DVector", "action": "Move", "isComposite": true },
            { "id": "move-up", "name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true },
            { "id": "move-down", "name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true },
            { "id": "move-left", "name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true },
            { "id": "move-right", "name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true }
        ] } ]
})json";

// Binary mode keeps line endings as they are on disk, so the result can be compared byte for byte
// with what was written. A file that can't be opened gives an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Presses `k` for one frame and tells whether the action saw a press.
bool pressMakesJump(InputRig& rig, InputAction& jump, Key k) {
    // Press and release each get a frame of their own. The answer is taken between the two, since
    // wasPressedThisFrame() speaks only of the latest frame, and the release leaves the key up so
    // that the next call starts with a fresh press.
    rig.input.queue(InputRig::key(k, true));
    rig.frame();
    const bool pressed = jump.wasPressedThisFrame();
    rig.input.queue(InputRig::key(k, false));
    rig.frame();
    return pressed;
}

TEST(Rebinding, AnOverrideChangesWhatTheLiveActionReadsAndResetRestoresIt) {
    InputRig rig;
    auto asset = InputActionAsset::fromJson(kDoc, &rig.input);
    InputAction& jump = *asset->FindAction("Jump");
    InputAction& move = *asset->FindAction("Move");
    jump.Enable();
    move.Enable();
    ASSERT_TRUE(pressMakesJump(rig, jump, Key::Space));

    // Both actions are already enabled and Space has just worked, so these overrides have to reach
    // bindings that are in use, without reading the document again or enabling anything anew.
    ASSERT_TRUE(rig.input.setBindingOverride("jump-key", "<Keyboard>/j"));
    ASSERT_TRUE(rig.input.setBindingOverride("move-right", "<Keyboard>/l"));
    EXPECT_FALSE(pressMakesJump(rig, jump, Key::Space)) << "the old key no longer jumps";
    EXPECT_TRUE(pressMakesJump(rig, jump, Key::J));
    // L is held while the vector is read. Only the "right" part is active, so the composite gives
    // x = 1 and y = 0.
    rig.input.queue(InputRig::key(Key::L, true));
    rig.frame();
    EXPECT_EQ(move.readVector2(), (Vec2{1, 0})) << "a composite's part is rebound on its own";
    rig.input.queue(InputRig::key(Key::L, false));
    rig.frame();

    // An override sits beside the document's path instead of replacing it, which is what lets a
    // reset bring the old key back.
    const InputBinding* b = asset->findBinding("jump-key");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->path, "<Keyboard>/space") << "the document keeps its own path";
    EXPECT_EQ(b->effectivePath(), "<Keyboard>/j");

    // This document is read after the override was set, so it must pick the override up while
    // loading. It is kept until the reset below, which has to reach every live document, not just
    // the first.
    auto later = InputActionAsset::fromJson(kDoc, &rig.input);
    EXPECT_EQ(later->findBinding("jump-key")->effectivePath(), "<Keyboard>/j") << "documents read later too";

    rig.input.resetBindings();
    EXPECT_TRUE(pressMakesJump(rig, jump, Key::Space));
    EXPECT_FALSE(pressMakesJump(rig, jump, Key::J));
    EXPECT_EQ(later->findBinding("jump-key")->effectivePath(), "<Keyboard>/space");
}

TEST(Rebinding, RejectsPathsThatNameNoControlAndCompositeRows) {
    InputRig rig;
    auto asset = InputActionAsset::fromJson(kDoc, &rig.input);
    // The first path has the right form but names an unknown key; the second has no device part.
    // Both are refused before anything is stored, so the list of overrides stays empty.
    EXPECT_FALSE(rig.input.setBindingOverride("jump-key", "<Keyboard>/nosuchkey"));
    EXPECT_FALSE(rig.input.setBindingOverride("jump-key", "space"));
    EXPECT_TRUE(rig.input.bindingOverrides().empty());
    // These two go to the document directly and not through Input. The composite row exists but is
    // still refused, just as an unknown id is.
    EXPECT_FALSE(asset->applyBindingOverride("move", "<Keyboard>/k")) << "a composite row has no control";
    EXPECT_FALSE(asset->applyBindingOverride("no-such-binding", "<Keyboard>/k"));
    EXPECT_EQ(asset->findBinding("jump-key")->effectivePath(), "<Keyboard>/space");
}

TEST(Rebinding, OverridesSurviveARestartThroughTheBindingsFile) {
    test::TempDir dir;
    const auto file = BindingOverrides::fileIn(dir / "config");
    {
        // This Input is built only to write the override to the file. The scope ends its life
        // before the second one reads the same path, so nothing but the file can carry the
        // rebinding over.
        InputRig rig;
        InputConfig config;
        config.bindingsFile = file;
        Input input(rig.engine, config);
        ASSERT_TRUE(input.setBindingOverride("jump-pad", "<Gamepad>/buttonNorth"));
    }
    InputConfig config;
    config.bindingsFile = file;
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    // Here Input is added as a system of the engine, so engine.frame() below processes the queued
    // button press.
    Input& input = engine.addSystem<Input>(engine, config);
    auto asset = InputActionAsset::fromJson(kDoc, &input);
    InputAction& jump = *asset->FindAction("Jump");
    jump.Enable();
    input.queue(InputRig::pad(1, GamepadButton::North, true));
    engine.frame(0.02);
    EXPECT_TRUE(jump.wasPressedThisFrame());
    EXPECT_EQ(asset->findBinding("jump-pad")->effectivePath(), "<Gamepad>/buttonNorth");
}

TEST(Rebinding, ABrokenFileLeavesTheDefaultsWithOneWarningNamingThePlace) {
    // `text` is the whole content of the bindings file, and `place` is a piece the warning must
    // contain.
    struct Case {
        const char* text;
        const char* place;
    };
    // Places are written as paths into the JSON, with list entries counted from 0. In the last
    // case entry 0 is good and entry 1 is not, so the warning says /bindings/1/path and the good
    // entry is dropped as well.
    for (const Case& c : {Case{"{ not json", "not valid JSON"}, Case{"[]", ": /: expected an object"},
                          Case{R"({"bindings": 3})", "/bindings: expected a list"},
                          Case{R"({"bindings": [{"id": "jump-key"}]})", "/bindings/0: missing \"path\""},
                          Case{R"({"bindings": [{"id": "jump-key", "path": "<Keyboard>/j"},
                                                {"id": "move-up", "path": "<Keyboard>/zz"}]})",
                               "/bindings/1/path: unknown control \"<Keyboard>/zz\""}}) {
        test::TempDir dir;
        const auto file = dir.write("bindings.json", c.text);
        std::vector<std::string> lines;
        // The capture has to be in place before Input is built, because the constructor reads the
        // file and warns. The rig is built under it too, so it must not log anything itself if the
        // count is to be one.
        log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
        InputRig rig;
        InputConfig config;
        config.bindingsFile = file;
        Input input(rig.engine, config);
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.place), std::string::npos) << lines[0];
        EXPECT_TRUE(input.bindingOverrides().empty()) << "the good entry before the bad one is not kept";
        auto asset = InputActionAsset::fromJson(kDoc, &input);
        EXPECT_EQ(asset->findBinding("jump-key")->effectivePath(), "<Keyboard>/space");
        EXPECT_EQ(readFile(file), c.text) << "the file is left for the player to look at";
    }
}

TEST(Rebinding, HeldControlsNameKeysEitherSideModifiersAndStickDirections) {
    InputRig rig;
    rig.input.queue(InputRig::key(Key::K, true));
    rig.input.queue(InputRig::key(Key::RightAlt, true));
    rig.input.queue(InputRig::pad(1, GamepadButton::East, true));
    rig.input.queue(InputRig::stick(1, -0.8f, 0.1f));
    rig.frame();
    const auto held = rig.input.heldControls();
    // The expected order is alphabetical by path, not the order of the events. Right Alt comes out
    // as the side-neutral "alt", and the stick at (-0.8, 0.1) counts as left only, since 0.1 is
    // too small to count as up.
    EXPECT_EQ(held, (std::vector<std::string>{"<Gamepad>/buttonEast", "<Gamepad>/leftStick/left",
                                              "<Keyboard>/alt", "<Keyboard>/k"}));
    // Each reported name must also be accepted as a binding path, so that a held control can be
    // used directly as an override.
    for (const auto& path : held) EXPECT_TRUE(isControlPath(path)) << path;
}

TEST(FocusLoss, IsReportedForTheFrameItHappensInFromEventsAndScripts) {
    InputRig rig;
    InputEvent lost;
    lost.kind = InputEvent::Kind::FocusLost;
    rig.input.queue(lost);
    rig.frame();
    EXPECT_TRUE(rig.input.focusLost());
    rig.frame();
    EXPECT_FALSE(rig.input.focusLost());
    EXPECT_EQ(formatInputEvent(lost), "focus lost");

    // The number is the frame the event is due in. If frame() gives 2, the line reads "4: focus
    // lost": the next frame must still report nothing and the one after it must report the loss.
    rig.input.loadScriptText(std::to_string(rig.input.frame() + 2) + ": focus lost\n");
    rig.frame();
    EXPECT_FALSE(rig.input.focusLost());
    rig.frame();
    EXPECT_TRUE(rig.input.focusLost());
}

}  // namespace
}  // namespace booster
