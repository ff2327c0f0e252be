// Pausing a real level: the "Pause" action from keyboard and gamepad, the pause menu's controls,
// its own paused flag, quitting to the main menu, and what happens without a player.
#include <gtest/gtest.h>

#include <string>

#include "level/Audio_Settings.h"
#include "level/FlowGame.h"
#include "level/Pause_Button.h"
#include "level/Pause_Menu_Behaviour.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "world/Slow_Motion.h"

namespace booster::test {
namespace {

struct PausedLevel {
    // The first level exactly as it ships, with its one pause menu and filter layer.
    explicit PausedLevel(const TempDir& data) : g(data.path()) {
        Audio_Settings::isSoundDisabled = 0;
        g.open("Lab_Level_1");
    }
    void press(Key k) {
        keyDown(k);
        keyUp(k);
    }
    void keyDown(Key k) {
        g.input->queue({InputEvent::Kind::KeyDown, k});
        g.frames(1);
    }
    void keyUp(Key k) {
        g.input->queue({InputEvent::Kind::KeyUp, k});
        g.frames(1);
    }
    void padStart() {
        InputEvent e{InputEvent::Kind::PadDown};
        e.pad = 1;
        e.button = GamepadButton::Start;
        g.input->queue(e);
        g.frames(1);
        e.kind = InputEvent::Kind::PadUp;
        g.input->queue(e);
        g.frames(1);
    }
    bool audioPaused() const { return g.engine.system<Audio>()->paused(); }
    bool menuShown() const { return g.need("Pause_Panel").activeSelf(); }
    bool guiShown() const { return g.need("Gameplay_GUI").activeSelf(); }
    Pause_Button& button() const { return *g.need("Pause_Menu").get<Pause_Button>(); }
    Pause_Menu_Behaviour& menu() const { return *g.need("Pause_Panel").get<Pause_Menu_Behaviour>(); }

    // Everything a pause switches, in one line for readable failures.
    void expectPaused(bool paused) const {
        EXPECT_FLOAT_EQ(g.engine.time().timeScale, paused ? 0.f : 1.f);
        EXPECT_EQ(audioPaused(), paused);
        EXPECT_EQ(g.player()->isInputEnabled, !paused);
        EXPECT_EQ(menuShown(), paused);
        EXPECT_EQ(guiShown(), !paused);
    }

    FlowGame g;
};

TEST(Pause, ThePauseActionFreezesTheLevelAndResumesItFromKeyboardOrGamepad) {
    for (bool gamepad : {false, true}) {
        SCOPED_TRACE(gamepad ? "gamepad Start" : "Escape");
        TempDir data;
        PausedLevel l(data);
        if (gamepad) {
            InputEvent connect{InputEvent::Kind::PadConnect};
            connect.pad = 1;
            l.g.input->queue(connect);
            l.g.frames(1);
        }
        auto toggle = [&] { gamepad ? l.padStart() : l.press(Key::Escape); };
        l.expectPaused(false);

        toggle();
        l.expectPaused(true);
        EXPECT_TRUE(l.button().isPaused);
        // Frozen: the countdown, the music's play position and the player stand still, and the
        // arrow keys do nothing.
        const float left = Level_Timer::instance()->currentTimeLeft;
        AudioSource& music = *l.g.need("World").get<AudioSource>();
        const double played = music.position();
        const Vec2 at = l.g.player()->rigidBody->position();
        l.g.input->queue({InputEvent::Kind::KeyDown, Key::RightArrow});
        l.g.seconds(1);
        l.g.input->queue({InputEvent::Kind::KeyUp, Key::RightArrow});
        l.g.frames(1);
        EXPECT_FLOAT_EQ(Level_Timer::instance()->currentTimeLeft, left);
        EXPECT_NEAR(music.position(), played, 1e-9);
        EXPECT_EQ(l.g.player()->rigidBody->position(), at);
        EXPECT_TRUE(music.isPlaying());  // frozen, not stopped

        toggle();
        l.expectPaused(false);
        EXPECT_FALSE(l.button().isPaused);
        l.g.seconds(1);
        EXPECT_LT(Level_Timer::instance()->currentTimeLeft, left);
        EXPECT_GT(music.position(), played);
    }
}

TEST(Pause, TheButtonKeepsItsOwnFlagSoAResumeFromTheMenuMakesTheNextPauseAResume) {
    TempDir data;
    PausedLevel l(data);
    l.press(Key::Escape);
    l.expectPaused(true);

    // The menu's behaviour resumes time, sound and input but leaves the panels and the button's
    // flag to the scene.
    l.menu().ResumeGame();
    EXPECT_FLOAT_EQ(l.g.engine.time().timeScale, 1);
    EXPECT_FALSE(l.audioPaused());
    EXPECT_TRUE(l.g.player()->isInputEnabled);
    EXPECT_TRUE(l.button().isPaused);

    // So the next "Pause" takes the resume branch: menu hidden, interface shown, still running.
    l.press(Key::Escape);
    l.expectPaused(false);
    EXPECT_FALSE(l.button().isPaused);
    // And the one after that pauses again.
    l.press(Key::Escape);
    l.expectPaused(true);

    // The behaviour's own pause and resume, without the button.
    l.press(Key::Escape);
    l.menu().PauseGame();
    EXPECT_FLOAT_EQ(l.g.engine.time().timeScale, 0);
    EXPECT_TRUE(l.audioPaused());
    EXPECT_FALSE(l.g.player()->isInputEnabled);
    EXPECT_FALSE(l.button().isPaused);
}

TEST(Pause, TheMenusControlsOpenResumeAndLeaveForTheMainMenuWithoutTouchingProgress) {
    TempDir data;
    PausedLevel l(data);
    l.g.store->setInt("CurrentLevel", 3);
    l.g.store->setInt("Score", 420);

    // The on-screen control opens the menu as the action does; the resume control closes it,
    // and the action still agrees with what is on screen afterwards.
    l.g.click("Pause_Control");
    l.expectPaused(true);
    EXPECT_EQ(l.g.ui->selected(), l.g.object("Resume_Button"));
    l.g.click("Resume_Button");
    l.expectPaused(false);
    l.press(Key::Escape);
    l.expectPaused(true);

    l.g.click("Quit_Button");
    l.g.frames(1);
    EXPECT_EQ(l.g.scene(), "Main_Menu");
    EXPECT_FLOAT_EQ(l.g.engine.time().timeScale, 1);
    EXPECT_FALSE(l.audioPaused());
    EXPECT_EQ(l.g.store->getInt("CurrentLevel"), 3);
    EXPECT_EQ(l.g.store->getInt("Score"), 420);

    // The level's pause button went with its scene: Escape in the menu pauses nothing.
    l.press(Key::Escape);
    EXPECT_FLOAT_EQ(l.g.engine.time().timeScale, 1);
    EXPECT_FALSE(l.audioPaused());
}

TEST(Pause, WithoutAPlayerOrInterfaceThePauseStillSwitchesTimeAndSound) {
    TempDir data;
    FlowGame g(data.path());
    g.engine.loadSceneFile(data.write("Bare.json", R"({"objects": [{"template": "Pause_Menu"}]})"), 2,
                           "Bare");
    g.frames(2);
    Pause_Button& button = *g.need("Pause_Menu").get<Pause_Button>();
    EXPECT_FALSE(button.playerScript);
    EXPECT_FALSE(button.gameplayGUI);
    Audio& audio = *g.engine.system<Audio>();

    button.ToggleGamePaused();
    EXPECT_FLOAT_EQ(g.engine.time().timeScale, 0);
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(g.need("Pause_Panel").activeSelf());
    g.frames(2);  // the panel's behaviour starts and finds no player
    Pause_Menu_Behaviour& menu = *g.need("Pause_Panel").get<Pause_Menu_Behaviour>();
    EXPECT_FALSE(menu.playerScript);
    menu.ResumeGame();
    EXPECT_FLOAT_EQ(g.engine.time().timeScale, 1);
    EXPECT_FALSE(audio.paused());
    menu.PauseGame();
    EXPECT_FLOAT_EQ(g.engine.time().timeScale, 0);
    menu.QuitGame();
    EXPECT_FLOAT_EQ(g.engine.time().timeScale, 1);
    EXPECT_FALSE(audio.paused());
    g.frames(1);
    EXPECT_EQ(g.scene(), "Main_Menu");
}

TEST(Pause, APlayerRemovedWhilePausedIsSkipped) {
    TempDir data;
    PausedLevel l(data);
    l.press(Key::Escape);
    l.g.engine.remove(l.g.player()->object());
    l.g.frames(1);
    l.press(Key::Escape);
    EXPECT_FLOAT_EQ(l.g.engine.time().timeScale, 1);
    EXPECT_FALSE(l.menuShown());
    EXPECT_TRUE(l.guiShown());
}

TEST(Pause, AResumeGivesBackTheInputAndInterfaceThePauseFound) {
    // Dying (input off for the three-second wait) and after the goal (player gone on board,
    // interface hidden behind the level-complete screen): a pause and resume changes neither.
    for (bool atGoal : {false, true}) {
        SCOPED_TRACE(atGoal ? "after the goal" : "while dying");
        TempDir data;
        PausedLevel l(data);
        if (atGoal)
            l.g.reachGoal();
        else
            l.g.player()->PublicDamagePlayer(100);
        l.g.frames(2);
        ASSERT_FALSE(l.g.player()->isInputEnabled);
        const bool guiBefore = l.guiShown();
        EXPECT_EQ(guiBefore, !atGoal);

        for (bool menuResume : {false, true}) {
            l.press(Key::Escape);
            EXPECT_TRUE(l.menuShown());
            if (menuResume) {
                l.menu().ResumeGame();
                l.press(Key::Escape);  // the button's own flag takes the resume branch
            } else {
                l.press(Key::Escape);
            }
            EXPECT_FALSE(l.menuShown());
            EXPECT_FALSE(l.g.player()->isInputEnabled);
            EXPECT_EQ(l.guiShown(), guiBefore);
        }
        // A hidden player does not walk behind the level-complete screen.
        const Vec3 at = l.g.player()->object().position();
        l.keyDown(Key::RightArrow);
        l.g.seconds(0.5);
        l.keyUp(Key::RightArrow);
        if (atGoal) {
            EXPECT_NEAR(l.g.player()->object().position().x, at.x, 1e-3f);
        }
    }
}

TEST(Pause, ALiveUnpausedPlayerStillGetsItsInputBack) {
    TempDir data;
    PausedLevel l(data);
    l.menu().PauseGame();
    l.press(Key::Escape);  // the button pauses too: the first record holds
    EXPECT_FALSE(l.g.player()->isInputEnabled);
    l.press(Key::Escape);
    EXPECT_TRUE(l.g.player()->isInputEnabled);
    l.menu().ResumeGame();  // nothing left to give back
    EXPECT_TRUE(l.g.player()->isInputEnabled);
}

TEST(Pause, ABReleaseWhilePausedStopsTheSprayAfterTheResume) {
    for (bool gamepad : {false, true}) {
        SCOPED_TRACE(gamepad ? "gamepad B" : "Alt");
        TempDir data;
        PausedLevel l(data);
        InputEvent pad{InputEvent::Kind::PadConnect};
        pad.pad = 1;
        pad.button = GamepadButton::East;
        if (gamepad) {
            l.g.input->queue(pad);
            l.g.frames(1);
        }
        auto b = [&](bool down) {
            if (gamepad) {
                pad.kind = down ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp;
                l.g.input->queue(pad);
                l.g.frames(1);
            } else {
                down ? l.keyDown(Key::Alt) : l.keyUp(Key::Alt);
            }
        };
        Player_Base_Class& player = *l.g.player();
        player.AddToInventory("Spray");
        SceneObject* spray = player.currentWeaponObject.get();
        ASSERT_NE(spray, nullptr);
        b(true);
        ASSERT_TRUE(spray->activeSelf());
        ASSERT_EQ(player.currentState, &player.attackState);

        l.press(Key::Escape);
        b(false);  // let go while paused
        l.press(Key::Escape);
        l.g.frames(2);
        EXPECT_FALSE(spray->activeSelf());
        EXPECT_NE(player.currentState, &player.attackState);
    }
}

TEST(Pause, SlowMotionEndingWhilePausedEndsIntoThePause) {
    TempDir data;
    PausedLevel l(data);
    SceneObject& door = l.g.need("Door_1");
    AudioSource& shut = *door.child("Shut_Sound")->get<AudioSource>();
    AudioSource& music = *l.g.need("World").get<AudioSource>();
    ASSERT_FLOAT_EQ(shut.pitch(), 0.7f);
    auto& slow = l.g.engine.createObject("Slow").add<Slow_Motion>();
    slow.durationInSeconds = 1;
    slow.ActivateSlowDown();
    EXPECT_NEAR(shut.pitch(), 0.07f, 1e-6f);

    l.press(Key::Escape);
    l.g.seconds(1.5);  // the slow motion's real seconds run out during the pause
    EXPECT_FLOAT_EQ(l.g.engine.time().timeScale, 0);
    EXPECT_TRUE(l.audioPaused());
    EXPECT_TRUE(l.menuShown());
    // Every source back to its own pitch.
    EXPECT_FLOAT_EQ(shut.pitch(), 0.7f);
    EXPECT_FLOAT_EQ(music.pitch(), 1);

    l.press(Key::Escape);
    l.expectPaused(false);
    l.g.seconds(0.5);
    EXPECT_FLOAT_EQ(l.g.engine.time().timeScale, 1);
}

}  // namespace
}  // namespace booster::test
