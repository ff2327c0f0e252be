// The player's three buttons as a rebindable action map: the shipped document and its defaults,
// which are the keys and buttons the player always had.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/Button_Actions.h"
#include "support/Support.h"

namespace booster::test {
namespace {

// The defaults exist twice, as text in the code and as a file in the assets, so an edit to one
// must be made to the other, down to spaces and line ends.
TEST(ButtonActions, BuiltInTextMatchesTheShippedFile) {
    // Binary mode keeps line endings as they are on disk; text mode could translate them on some
    // platforms and hide a difference.
    std::ifstream in(assetsDir() / "input" / "Button_Actions.json", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), Button_Actions::kDocument);
}

TEST(ButtonActions, DefaultsAreSpaceAltAndRAndTheGamepadsSouthEastAndNorth) {
    Engine engine{EngineConfig{assetsDir(), 1, false}};
    Input& input = engine.addSystem<Input>(engine);
    Button_Actions buttons(input);
    buttons.Enable();
    struct Case {
        InputEvent down;
        // Points at the action owned by the map, so the check below compares identity, not names.
        InputAction* action;
    };
    InputEvent pad{InputEvent::Kind::PadDown};
    pad.pad = 1;
    auto padButton = [&](GamepadButton b) {
        InputEvent e = pad;
        e.button = b;
        return e;
    };
    // Both Alt keys lead to the same action, so each is tried by itself.
    for (const Case& c : {Case{{InputEvent::Kind::KeyDown, Key::Space}, &buttons.Jump()},
                          Case{{InputEvent::Kind::KeyDown, Key::LeftAlt}, &buttons.Use()},
                          Case{{InputEvent::Kind::KeyDown, Key::RightAlt}, &buttons.Use()},
                          Case{{InputEvent::Kind::KeyDown, Key::R}, &buttons.Refill()},
                          Case{padButton(GamepadButton::South), &buttons.Jump()},
                          Case{padButton(GamepadButton::East), &buttons.Use()},
                          Case{padButton(GamepadButton::North), &buttons.Refill()}}) {
        input.queue(c.down);
        engine.frame(0.02);
        // All three actions are checked for each input, so a key that also set off a second action
        // would fail here.
        for (InputAction* a : {&buttons.Jump(), &buttons.Use(), &buttons.Refill()})
            EXPECT_EQ(a->wasPressedThisFrame(), a == c.action)
                << formatInputEvent(c.down) << " " << a->name();
        // Copying the down event keeps its key, or its pad and button, so the up matches it.
        // Letting go also leaves nothing held when the next case starts.
        InputEvent up = c.down;
        up.kind = up.kind == InputEvent::Kind::KeyDown ? InputEvent::Kind::KeyUp : InputEvent::Kind::PadUp;
        input.queue(up);
        engine.frame(0.02);
        EXPECT_TRUE(c.action->wasReleasedThisFrame()) << formatInputEvent(up);
    }
}

}  // namespace
}  // namespace booster::test
