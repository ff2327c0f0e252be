// The options, controls, credits and level-select screens through the real game, headless:
// each setting stored, reloaded and applied; rebinding from the controls screen; Escape going
// back; the pause on focus loss; the intro skipped.
#include "FlowGame.h"
#include "level/Audio_Settings.h"
#include "level/Controls_Menu.h"
#include "level/Game_Settings.h"
#include "level/Level_Select_Menu.h"
#include "level/Options_Menu.h"
#include "level/Pause_Button.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/ui/Text.h"

namespace booster::test {
namespace {

// A row past the end throws from at(), while a row without a value text reads as empty, so a wrong
// row shows up as a failed comparison and not as a null dereference.
std::string valueOf(const Menu_Screen& screen, int row) {
    const Text* t = screen.menuRows().at(std::size_t(row)).value.get();
    return t ? t->text() : "";
}

// Needs the main menu scene to be open already. The checks are EXPECTs because gtest's fatal
// ASSERTs only compile in functions returning void. The reference points into the loaded scene, so
// don't use it after opening another.
Options_Menu& openOptions(FlowGame& g) {
    g.click("Options_Button");
    auto* options = g.need("Options_Panel").get<Options_Menu>();
    EXPECT_TRUE(g.need("Options_Panel").activeInHierarchy());
    EXPECT_FALSE(g.need("Main_Menu").activeSelf()) << "the menu it came from is hidden";
    return *options;
}

// Backing out of a screen lands on the control that opened it, with the keyboard or the pad.
TEST(MenuScreens, BackReturnsToTheControlThatOpenedTheScreen) {
    for (const char* opener :
         {"Options_Button", "Level_Select_Button", "Controls_Button", "Credits_Button"}) {
        // A fresh folder and game for each opener, so no stored value or remembered selection
        // carries over from the screen tried before.
        TempDir data;
        FlowGame g(data.path());
        g.open("Main_Menu");
        // Selected and then opened with Enter, not clicked, so the opener is the selected control
        // at the moment its screen takes over, as it is for a keyboard player.
        g.ui->setSelected(g.object(opener));
        key(g, Key::Enter);
        ASSERT_FALSE(g.need("Main_Menu").activeSelf()) << opener;
        key(g, Key::Escape);
        ASSERT_TRUE(g.need("Main_Menu").activeInHierarchy()) << opener;
        EXPECT_EQ(g.ui->selected(), g.object(opener)) << opener;
        g.frames(3);  // and it stays there
        EXPECT_EQ(g.ui->selected(), g.object(opener)) << opener;
    }
}

TEST(Options, VolumesAreSteppedStoredAndScaleTheSourcesOnTopOfTheSwitches) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    Options_Menu& o = openOptions(g);
    // The arrow keys below act on whichever row is selected, so the steps that follow depend on
    // the screen opening with this one selected.
    EXPECT_EQ(g.ui->selected(), o.menuRows()[Options_Menu::MusicVolume].object.get());
    EXPECT_NE(valueOf(o, Options_Menu::MusicVolume).find("100%"), std::string::npos)
        << "a first launch is loud";

    // A press is a step of 10: 100, 90, 80. The store keeps the whole percentage, while the audio
    // group further down gets it as the fraction 0.8.
    key(g, Key::LeftArrow);
    key(g, Key::LeftArrow);
    EXPECT_EQ(g.store->getInt(Game_Settings::MusicVolume), 80);
    EXPECT_NE(valueOf(o, Options_Menu::MusicVolume).find("80%"), std::string::npos);
    key(g, Key::DownArrow);
    // From 100, ten presses reach 0; the other two would give -20 if the value were not clamped.
    for (int i = 0; i < 12; ++i) key(g, Key::LeftArrow);
    EXPECT_EQ(g.store->getInt(Game_Settings::EffectsVolume), 0) << "clamped at 0";

    Audio& audio = *g.engine.system<Audio>();
    EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Music), 0.8f);
    EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Effects), 0.0f);
    // Created after the slider moved, so the group volume has to reach new sources too. The
    // source's own volume stays at the switch's level and the slider is multiplied in: 0.2 × 0.8 =
    // 0.16.
    auto& music = g.engine.createObject("Test_Music").add<AudioSource>();
    music.setMusic(true);
    music.setVolume(Audio_Settings::kMusicVolume);
    EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.2f * 0.8f) << "the switch's level times the slider";

    // Reloaded: a new game on the same data folder starts with the stored volumes. The first
    // game still runs, so its writer thread must be done before the second one reads the file.
    ASSERT_TRUE(g.store->flush());
    FlowGame again(data.path());
    EXPECT_FLOAT_EQ(again.engine.system<Audio>()->groupVolume(AudioGroup::Music), 0.8f);
    EXPECT_FLOAT_EQ(again.engine.system<Audio>()->groupVolume(AudioGroup::Effects), 0.0f);
}

TEST(Options, SwitchesShowTheirStateAndKeepTheirKeysAndWindowChoicesAreStored) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    Options_Menu& o = openOptions(g);
    struct Case {
        int row;
        const char* key;
        std::int32_t stored;
        const char* shown;
    };
    // The two sound keys store the negative, so 1 reads OFF for them and ON for the other two. One
    // press from a fresh store must write 1 in all four cases.
    for (const Case& c : {Case{Options_Menu::Music, "MusicDisabled", 1, "OFF"},
                          Case{Options_Menu::Sounds, "SoundDisabled", 1, "OFF"},
                          Case{Options_Menu::TvFilter, "isPostEnabled", 1, "ON"},
                          Case{Options_Menu::Fullscreen, Game_Settings::Fullscreen, 1, "ON"}}) {
        g.ui->setSelected(o.menuRows()[std::size_t(c.row)].object.get());
        key(g, Key::Enter);
        EXPECT_EQ(g.store->getInt(c.key), c.stored) << c.key;
        EXPECT_EQ(valueOf(o, c.row), c.shown) << c.key;
    }
    EXPECT_EQ(g.need("Main_Menu_GUI").getInChildren<Text>(true) != nullptr, true);
    // A single step to the right from the first-launch size must land on 1600 × 900, both in the
    // store and in the row's text.
    g.ui->setSelected(o.menuRows()[Options_Menu::WindowSize].object.get());
    key(g, Key::RightArrow);
    EXPECT_EQ(Game_Settings::windowSize(*g.store), (PixelSize{1600, 900}));
    EXPECT_EQ(valueOf(o, Options_Menu::WindowSize), "< 1600 X 900 >");
    // The last case of the loop switched fullscreen on; choosing a window size must leave that
    // choice alone.
    EXPECT_TRUE(Game_Settings::fullscreen(*g.store));

    key(g, Key::Escape);
    EXPECT_FALSE(g.need("Options_Panel").activeSelf()) << "Escape goes back";
    EXPECT_TRUE(g.need("Main_Menu").activeSelf());
}

// The footers name the keys or the buttons of the device in use, and follow a change of device.
TEST(Options, TheFooterNamesTheControlsOfTheDeviceInUse) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    openOptions(g);
    g.frames(1);
    const Text* hint = g.need("Options_Panel").child("Frame")->child("Hint")->get<Text>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "< >: CHANGE     ESC: BACK");
    // North is neither the A nor the B that the hints name, so this press makes the pad the device
    // in use without changing a row or leaving the screen.
    g.input->queue({.kind = InputEvent::Kind::PadDown, .pad = 1, .button = GamepadButton::North});
    g.frames(1);
    g.input->queue({.kind = InputEvent::Kind::PadUp, .pad = 1, .button = GamepadButton::North});
    g.frames(1);
    EXPECT_EQ(hint->text(), "< >: CHANGE     B: BACK");
    // One key press is enough to turn the footer back. The down arrow does not close the screen,
    // so the same hint can be read again.
    g.input->queue({.kind = InputEvent::Kind::KeyDown, .key = Key::DownArrow});
    g.frames(2);
    EXPECT_EQ(hint->text(), "< >: CHANGE     ESC: BACK");

    // The controls screen's own hint too.
    g.open("Main_Menu");
    g.click("Controls_Button");
    g.frames(1);
    auto* controls = g.need("Controls_Panel").get<Controls_Menu>();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->hintText.get(), nullptr);
    // The pad was last used before the down arrow above, so the reopened menu starts with the
    // keyboard's names and changes only at the next pad press.
    EXPECT_EQ(controls->hintText->text(), "ENTER: CHANGE    ESC: BACK");
    g.input->queue({.kind = InputEvent::Kind::PadDown, .pad = 1, .button = GamepadButton::North});
    g.frames(2);
    EXPECT_EQ(controls->hintText->text(), "A: CHANGE    B: BACK");
}

// Follows one binding from the screen to its effect: listened for, clashing, replaced, carried
// over a scene change into a level, and finally reset.
TEST(Controls, RebindingAKeyChangesWhatThePlayerDoesAndResetBringsTheDefaultBack) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    g.click("Controls_Button");
    auto& c = *g.need("Controls_Panel").get<Controls_Menu>();
    ASSERT_EQ(c.device(), Controls_Menu::Device::Keyboard) << "the device in use";
    // Row 0 is not a binding, so slot i sits in row i + 1: slot 4 would be row 5. If no slot is
    // called JUMP, -1 stays and the assertion stops the test before it is used as an index.
    int jumpRow = -1;
    for (std::size_t i = 0; i < c.slots().size(); ++i)
        if (c.slots()[i].action == "JUMP") jumpRow = int(i) + 1;
    ASSERT_GT(jumpRow, 0);
    EXPECT_EQ(valueOf(c, jumpRow), "SPACE");

    g.ui->setSelected(c.menuRows()[std::size_t(jumpRow)].object.get());
    key(g, Key::Enter);
    // The Enter that starts the listening must not be taken as the new key: the slot is still
    // waiting after it.
    EXPECT_EQ(c.listeningSlot(), jumpRow - 1);
    EXPECT_EQ(valueOf(c, jumpRow), "PRESS A KEY");
    key(g, Key::W);  // W already moves up: the two rows show the clash
    EXPECT_EQ(c.listeningSlot(), -1);
    // A clash is marked, not refused: W becomes the jump key all the same, and the row adds an
    // exclamation mark to its name.
    EXPECT_EQ(valueOf(c, jumpRow), "W !");
    EXPECT_TRUE(c.slots()[std::size_t(jumpRow - 1)].conflict);
    g.ui->setSelected(c.menuRows()[std::size_t(jumpRow)].object.get());
    key(g, Key::Enter);
    key(g, Key::J);
    // The whole text is compared, so a clash mark left over from W would fail here.
    EXPECT_EQ(valueOf(c, jumpRow), "J");

    // In a level the player now jumps with J, not Space.
    g.open("Sandbox");
    Player_Base_Class* p = g.player();
    ASSERT_NE(p, nullptr);
    // Time for the player to settle, so that upward speed measured later comes from a jump and not
    // from the arrival in the level.
    g.seconds(1.0);
    // Reads the speed while the key is still down, two frames after the press, then releases it
    // and waits 1.5 s so the next call does not start in the middle of this jump.
    auto jumpWith = [&](Key k) {
        g.input->queue({InputEvent::Kind::KeyDown, k});
        g.frames(2);
        const bool rising = p->object().get<Body>()->velocity().y > 1;
        g.input->queue({InputEvent::Kind::KeyUp, k});
        g.seconds(1.5);
        return rising;
    };
    // Space comes first: the new key must replace the old one, not be added beside it.
    EXPECT_FALSE(jumpWith(Key::Space));
    EXPECT_TRUE(jumpWith(Key::J));

    // Reset on the input system itself with the level running, so the old key has to work again
    // without a reload or a visit to the controls screen.
    g.input->resetBindings();
    EXPECT_TRUE(jumpWith(Key::Space)) << "reset: the shipped key again";
}

TEST(LevelSelect, OffersTheLevelsReachedAndStartsOneLeavingTheStoreAsItWas) {
    TempDir data;
    FlowGame g(data.path());
    g.store->setInt("CurrentLevel", 3);
    g.store->setInt("Score", 1234);
    // Levels are listed by scene index and the first is 2, so a stored 3 gives two entries.
    EXPECT_EQ(Level_Select_Menu::reachedLevels(g.engine), (std::vector<int>{2, 3}));
    // CurrentLevel is still 3 here, so the completed flag alone must open the rest.
    g.store->setInt("isGameCompleted", 1);
    EXPECT_EQ(Level_Select_Menu::reachedLevels(g.engine).size(), 5u) << "all five after the ending";
    // Cleared before the screen opens; otherwise it would offer five levels and the three-row
    // check below would fail.
    g.store->setInt("isGameCompleted", 0);
    g.open("Main_Menu");
    g.click("Level_Select_Button");
    auto& l = *g.need("Level_Select_Panel").get<Level_Select_Menu>();
    ASSERT_EQ(l.menuRows().size(), 3u) << "two levels and back";
    // Row 1 is the second entry of {2, 3}, so Enter must load scene 3.
    g.ui->setSelected(l.menuRows()[1].object.get());
    key(g, Key::Enter);
    EXPECT_EQ(g.sceneIndex(), 3);
    EXPECT_EQ(g.store->getInt("CurrentLevel"), 3);
    EXPECT_EQ(g.store->getInt("Score"), 1234);
}

TEST(Pause, LosingTheFocusPausesAndNothingResumesByItself) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_1");
    auto* pause = g.engine.findAll<Pause_Button>(true).front();
    InputEvent lost;
    lost.kind = InputEvent::Kind::FocusLost;
    g.input->queue(lost);
    g.frames(1);
    EXPECT_TRUE(pause->isPaused);
    EXPECT_FLOAT_EQ(g.engine.time().timeScale, 0);
    g.input->queue(lost);  // a second loss while paused keeps the pause
    // Frames keep running while the time scale is 0, so a resume that came by itself some frames
    // later would show.
    g.seconds(2);
    EXPECT_TRUE(pause->isPaused);
    EXPECT_FLOAT_EQ(g.engine.time().timeScale, 0);
}

TEST(Pause, EscapeInTheOptionsOverThePauseMenuGoesBackWithoutResuming) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_1");
    auto* pause = g.engine.findAll<Pause_Button>(true).front();
    key(g, Key::Escape);
    ASSERT_TRUE(pause->isPaused);
    g.click("Options_Button");
    ASSERT_TRUE(g.need("Options_Panel").activeInHierarchy());
    // Both the options screen and the pause button answer Escape. This press must reach only the
    // screen on top, or it would close the options and resume the game together.
    key(g, Key::Escape);
    EXPECT_FALSE(g.need("Options_Panel").activeInHierarchy());
    EXPECT_TRUE(g.need("Pause_Panel").activeInHierarchy()) << "back to the pause menu";
    EXPECT_TRUE(pause->isPaused) << "still paused";
    key(g, Key::Escape);
    EXPECT_FALSE(pause->isPaused) << "the next Escape resumes";
}

TEST(Intro, EnterSpaceAClickOrAGamepadButtonSkipsToTheMainMenu) {
    struct Case {
        InputEvent event;
    };
    InputEvent click{InputEvent::Kind::PointerDown};
    click.x = 100;
    click.y = 100;
    InputEvent padA{InputEvent::Kind::PadDown};
    padA.pad = 1;
    padA.button = GamepadButton::South;
    for (const InputEvent& e : {InputEvent{InputEvent::Kind::KeyDown, Key::Enter},
                                InputEvent{InputEvent::Kind::KeyDown, Key::Space}, click, padA}) {
        TempDir data;
        FlowGame g(data.path());
        g.open("Intro");
        // Only the press is queued, so the skip cannot depend on a release, and two frames must be
        // enough to read it and change the scene.
        g.input->queue(e);
        g.frames(2);
        EXPECT_EQ(g.sceneIndex(), 1) << formatInputEvent(e);
    }
}

}  // namespace
}  // namespace booster::test
