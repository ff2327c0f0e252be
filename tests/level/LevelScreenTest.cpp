// The level screen of a shipped level: the health refill from keyboard and gamepad, and the
// on-screen controls shown only to players who touch the screen.
#include <gtest/gtest.h>

#include <string>

#include "level/FlowGame.h"
#include "level/LevelTypes.h"
#include "level/Show_Touch_Controls.h"
#include "platform/ui/Text.h"
#include "player/Health_Refill.h"

namespace booster::test {
namespace {

// Opens the first level on a folder owned by the test. Declare the TempDir before this object, so
// that the game is destroyed before its folder.
struct LevelScreen {
    explicit LevelScreen(const TempDir& data) : g(data.path()) { g.open("Lab_Level_1"); }
    // Runs a frame per event, so a press and its release are seen on separate frames instead of
    // arriving together.
    void send(InputEvent e) {
        g.input->queue(e);
        g.frames(1);
    }
    void tapKey(Key k) {
        send({InputEvent::Kind::KeyDown, k});
        send({InputEvent::Kind::KeyUp, k});
    }
    // One event serves for both halves: only its kind changes, so the release names the same pad
    // and button as the press.
    void tapPad(GamepadButton b) {
        InputEvent e{InputEvent::Kind::PadDown};
        e.pad = 1;
        e.button = b;
        send(e);
        e.kind = InputEvent::Kind::PadUp;
        send(e);
    }
    void touch(int finger) {
        InputEvent e{InputEvent::Kind::PointerDown};
        e.pointer = finger;
        e.x = e.y = 300;  // open sky, no control there
        send(e);
        e.kind = InputEvent::Kind::PointerUp;
        send(e);
    }
    // The A button gives the answer; the other two are checked against it, so a control that shows
    // or hides alone fails the test at any call.
    bool controlsShown() const {
        const bool a = g.need("A_Button").activeInHierarchy();
        EXPECT_EQ(g.need("B_Button").activeInHierarchy(), a);
        EXPECT_EQ(g.need("Fixed_Joystick").activeInHierarchy(), a);
        return a;
    }
    FlowGame g;
};

TEST(LevelScreen, TheRefillKeyAndGamepadButtonPressTheRefillButton) {
    for (bool gamepad : {false, true}) {
        SCOPED_TRACE(gamepad ? "gamepad north" : "R");
        // Each pass needs a new game, because the press uses up the level's refill.
        TempDir data;
        LevelScreen l(data);
        auto press = [&] {
            gamepad ? l.tapPad(Health_Refill::kRefillButton) : l.tapKey(Health_Refill::kRefillKey);
        };
        // The label says which.
        EXPECT_EQ(l.g.need("Key_Label").get<Text>()->text(), "R / Y");
        Player_Base_Class& player = *l.g.player();
        // Without a wound first, the check for 100 would pass even if the press did nothing.
        player.PublicDamagePlayer(60);
        press();
        EXPECT_FLOAT_EQ(player.health, 100);
        EXPECT_FALSE(l.g.need("Health_Refill_Button").get<Health_Refill>()->refillAvailable());
        EXPECT_EQ(l.g.need("Dialogue").get<Text>()->text(), "HEALTH REFILLED");
    }
}

TEST(LevelScreen, TheRefillKeyDoesNothingWhilePausedOrDying) {
    TempDir data;
    LevelScreen l(data);
    Player_Base_Class& player = *l.g.player();
    Health_Refill& refill = *l.g.need("Health_Refill_Button").get<Health_Refill>();
    player.PublicDamagePlayer(60);
    l.tapKey(Key::Escape);
    l.tapKey(Key::R);
    EXPECT_TRUE(refill.refillAvailable());
    l.tapKey(Key::Escape);
    l.g.seconds(3.1);  // the blinking is over
    player.PublicDamagePlayer(60);
    // The second hit must land for the player to be dying: 60 + 60 is more than the full 100. An
    // unspent refill then shows that the key was ignored.
    l.tapKey(Key::R);
    EXPECT_TRUE(refill.refillAvailable());
    EXPECT_LE(player.health, 0);
}

TEST(LevelScreen, OnTheDesktopTheTouchControlsShowFromATouchUntilAKeyOrGamepadPress) {
    TempDir data;
    LevelScreen l(data);
    EXPECT_FALSE(l.controlsShown());
    // The player still holds its joystick, so the walk and item logic is that of a touch game.
    EXPECT_TRUE(l.g.player()->joystick);
    l.touch(1);
    EXPECT_TRUE(l.controlsShown());
    l.tapKey(Key::RightArrow);
    EXPECT_FALSE(l.controlsShown());
    l.touch(2);
    EXPECT_TRUE(l.controlsShown());
    InputEvent connect{InputEvent::Kind::PadConnect};
    connect.pad = 1;
    l.send(connect);
    EXPECT_TRUE(l.controlsShown());  // plugging a gamepad in is no use of it
    l.tapPad(GamepadButton::South);
    EXPECT_FALSE(l.controlsShown());
}

TEST(LevelScreen, OnAPhoneTheTouchControlsAlwaysShow) {
    // A bare engine with one plain object as the control is enough here, since the phone setting
    // comes from the services' configuration and not from a level.
    Engine engine{EngineConfig{assetsDir(), 1, true}};
    registerLevelTypes(engine.types());
    ServicesConfig sc;
    sc.desktop = false;
    engine.addSystem<Services>(sc);
    Input& input = engine.addSystem<Input>(engine);
    SceneObject& stick = engine.createObject("Fixed_Joystick");
    engine.createObject("Gameplay_GUI").add<Show_Touch_Controls>().controls = {Ref<SceneObject>(&stick)};
    // Hidden before the first frame, so finding it active afterwards proves that the component
    // switched it on.
    stick.setActive(false);
    runFrames(engine, 1);
    EXPECT_TRUE(stick.activeSelf());
    // The same key hides the controls on the desktop, as the test above shows; here it must change
    // nothing.
    input.queue({InputEvent::Kind::KeyDown, Key::RightArrow});
    runFrames(engine, 1);
    EXPECT_TRUE(stick.activeSelf());
}

}  // namespace
}  // namespace booster::test
