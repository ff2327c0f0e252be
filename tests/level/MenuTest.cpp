// The main menu with keyboard, gamepad and pointer; its addresses, quit and the high scores; the
// small components every menu and level uses.
#include <gtest/gtest.h>

#include <string>

#include "level/Disable_On_Desktop.h"
#include "level/FlowGame.h"
#include "level/LevelTypes.h"
#include "level/Main_Menu_Manager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "services/Steam_Manager.h"

namespace booster::test {
namespace {

// Plays the real main menu scene through queued key, pad and pointer events or clicks on named
// controls, then checks selection, scene, service log and spawned rows. Each test has its own data
// folder, and stored values are written before the menu opens, because they decide which control
// comes first. A press and its release are queued in separate frames, so the game sees both
// states. Pad events carry id 1, the id announced by the connect event. The platform test builds a
// bare engine instead, since desktop or phone is fixed by the services configuration.
void pad(FlowGame& g, GamepadButton b) {
    InputEvent e{InputEvent::Kind::PadDown};
    e.pad = 1;
    e.button = b;
    g.input->queue(e);
    g.frames(1);
    e.kind = InputEvent::Kind::PadUp;
    g.input->queue(e);
    g.frames(1);
}

TEST(Menu, KeyboardStartsAtNewGameMovesDownAndSubmits) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    EXPECT_EQ(g.ui->selected(), g.object("New_Game_Button"));
    key(g, Key::DownArrow);
    EXPECT_EQ(g.ui->selected(), g.object("Level_Select_Button"));
    key(g, Key::UpArrow);
    EXPECT_EQ(g.ui->selected(), g.object("New_Game_Button"));
    key(g, Key::Enter);
    EXPECT_EQ(g.scene(), "Lab_Level_1");
}

TEST(Menu, AGamepadNavigatesToContinueAndSubmitsWithA) {
    TempDir data;
    FlowGame g(data.path());
    g.store->setInt("isGameStarted", 1);
    // The stored number is one less than the scene that continuing opens: 3 leads to scene 4.
    g.store->setInt("CurrentLevel", 3);
    g.open("Main_Menu");
    InputEvent connect{InputEvent::Kind::PadConnect};
    connect.pad = 1;
    // Announced a frame ahead of the first button, with the same pad id the helper uses.
    g.input->queue(connect);
    g.frames(1);
    // With a run to continue, CONTINUE is the first control and starts selected.
    EXPECT_EQ(g.ui->selected(), g.object("Continue_Button"));
    pad(g, GamepadButton::DpadDown);
    EXPECT_EQ(g.ui->selected(), g.object("New_Game_Button"));
    pad(g, GamepadButton::DpadUp);
    EXPECT_EQ(g.ui->selected(), g.object("Continue_Button"));
    pad(g, GamepadButton::South);
    EXPECT_EQ(g.sceneIndex(), 4);
}

TEST(Menu, TheMenuReopensOnContinueWhenThereIsARunAndOnNewGameWhenNot) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started ? "a stored run" : "first launch");
        TempDir data;
        FlowGame g(data.path());
        // The flag alone brings up the continue control; no level number is stored here.
        if (started) g.store->setInt("isGameStarted", 1);
        g.open("Main_Menu");
        SceneObject* first = g.object(started ? "Continue_Button" : "New_Game_Button");
        EXPECT_EQ(g.ui->selected(), first);
        // Opening the table moves the selection to its close control, so closing has to put it
        // back on the menu's first control.
        g.click("Leaderboard_Button");
        g.click("Close_Button");
        EXPECT_EQ(g.ui->selected(), first);
    }
}

TEST(Menu, APointerClickOnAControlPressesIt) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    // Pointer events are in screen coordinates, so the control's place is asked for rather than
    // written down. There may be no rectangle, hence the check before it is used.
    auto r = g.ui->screenRect(g.need("New_Game_Button"));
    ASSERT_TRUE(r.has_value());
    InputEvent e{InputEvent::Kind::PointerDown};
    e.pointer = kMousePointer;
    e.x = r->centre().x;
    e.y = r->centre().y;
    g.input->queue(e);
    g.frames(1);
    // The release reuses the same event and position, so press and release fall on the same
    // control.
    e.kind = InputEvent::Kind::PointerUp;
    g.input->queue(e);
    g.frames(1);
    EXPECT_EQ(g.scene(), "Lab_Level_1");
}

TEST(Menu, AddressesOpenThroughTheServiceAndOnlyWebAddressesAreHandedOn) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    auto& menu = *g.need("Menu_Manager").get<Main_Menu_Manager>();
    g.click("Website_Button");
    EXPECT_EQ(g.services->log().count("open " + menu.websiteURL), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(menu.websiteURL.rfind("https://", 0), 0u);
    // The rating control is for phones; its operation still opens the store page.
    EXPECT_FALSE(g.need("Rate_Button").activeSelf());
    // Called directly, because the control is hidden on this platform.
    menu.RateApplication();
    EXPECT_EQ(g.services->log().count("open " + menu.androidRateLink), 1u);
    // An address that is not http or https is refused rather than handed to the system.
    menu.websiteURL = "file:///etc/passwd";
    EXPECT_FALSE(g.services->openUrl(menu.websiteURL));
    EXPECT_EQ(g.scene(), "Main_Menu");
}

TEST(Menu, QuitEndsTheGame) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    // Checked beforehand so that the request seen afterwards is known to come from the click.
    EXPECT_FALSE(g.engine.quitRequested());
    g.click("Quit_Button");
    EXPECT_TRUE(g.engine.quitRequested());
}

TEST(Menu, HighScoresListTheLocalTableBestFirstAndCloseCleanly) {
    TempDir data;
    FlowGame g(data.path());
    // Submitted out of order, so the sorted rows below cannot simply be the order of arrival.
    for (int s : {300, 1200, 650}) g.services->leaderboards().submitScore("GlobalScore", s);
    g.open("Main_Menu");
    g.click("Leaderboard_Button");
    EXPECT_TRUE(g.need("Leaderboard_Panel").activeSelf());
    EXPECT_FALSE(g.need("Main_Menu").activeSelf());
    EXPECT_EQ(g.ui->selected(), g.object("Close_Button"));
    Steam_Manager& steam = *Steam_Manager::instance();
    // Fatal on a mismatch, because the first row is indexed further down.
    ASSERT_EQ(steam.spawnedPrefabs.size(), 3u);
    std::vector<std::string> scores;
    // Starts above where a row could be, so the first comparison passes; y grows upwards, so each
    // later row must have a smaller one.
    float lastY = 1e9f;
    for (auto& row : steam.spawnedPrefabs) {
        ASSERT_TRUE(row);
        EXPECT_EQ(row->parent(), g.object("Rows"));
        scores.push_back(row->child("Score")->get<Text>()->text());
        float y = row->get<UiRect>()->anchoredPosition.y;
        EXPECT_LT(y, lastY);  // stacked downwards
        lastY = y;
    }
    EXPECT_EQ(scores, (std::vector<std::string>{"1200", "650", "300"}));
    EXPECT_EQ(steam.spawnedPrefabs[0]->child("Rank")->get<Text>()->text(), "1");

    // Opening it again does not pile up rows.
    g.click("Close_Button");
    // Closing empties the list at once; rows left behind would make the second opening show six
    // instead of three.
    EXPECT_TRUE(steam.spawnedPrefabs.empty());
    EXPECT_FALSE(g.need("Leaderboard_Panel").activeSelf());
    EXPECT_TRUE(g.need("Main_Menu").activeSelf());
    g.click("Leaderboard_Button");
    EXPECT_EQ(steam.spawnedPrefabs.size(), 3u);
    steam.CloseLeaderboard();
    steam.CloseLeaderboard();  // the second finds nothing to remove
    EXPECT_TRUE(steam.spawnedPrefabs.empty());
    // Gives the removed rows a frame to leave the scene before one is looked up by name.
    g.frames(1);
    EXPECT_EQ(g.object("Leaderboard_Row"), nullptr);
}

TEST(Menu, AnEmptyHighScoreTableSaysSo) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    g.click("Leaderboard_Button");
    Steam_Manager& steam = *Steam_Manager::instance();
    // An empty table still spawns one row, which carries the message with its rank and score left
    // blank. It goes into the same list, so closing removes it as well.
    ASSERT_EQ(steam.spawnedPrefabs.size(), 1u);
    SceneObject& row = *steam.spawnedPrefabs[0];
    EXPECT_EQ(row.child("Name")->get<Text>()->text(), "No scores yet");
    EXPECT_EQ(row.child("Rank")->get<Text>()->text(), "");
    EXPECT_EQ(row.child("Score")->get<Text>()->text(), "");
    g.click("Close_Button");
    EXPECT_TRUE(steam.spawnedPrefabs.empty());
}

TEST(Menu, AFullHighScorePanelKeepsItsRowsClearOfTheHeadingAndTheCloseControl) {
    TempDir data;
    FlowGame g(data.path());
    // At least as many scores as the panel shows, so the row limit is reached and the last row
    // sits as low as it can.
    for (int s = 1; s <= 12; ++s) g.services->leaderboards().submitScore("GlobalScore", s * 100);
    g.open("Main_Menu");
    g.click("Leaderboard_Button");
    g.frames(1);  // laid out
    Steam_Manager& steam = *Steam_Manager::instance();
    ASSERT_EQ(steam.spawnedPrefabs.size(), Steam_Manager::kRowsShown);
    // Reports a missing rectangle and goes on with an empty one, because a fatal assertion cannot
    // be used in a function that returns a value.
    auto rect = [&](SceneObject& o) {
        auto r = o.get<UiRect>()->canvasRect();
        EXPECT_TRUE(r.has_value()) << o.name();
        return r.value_or(Rect{});
    };
    // Canvas units, y up: a rectangle spans y .. y + h.
    auto apart = [](Rect upper, Rect lower) { return lower.y + lower.h <= upper.y; };
    const Rect heading = rect(g.need("Heading"));
    const Rect close = rect(g.need("Close_Button"));
    // The rows stack downwards, so the first and last bound the ones between. Edges may touch: a
    // row whose top is at 140 passes under a heading whose bottom is at 140.
    const Rect first = rect(*steam.spawnedPrefabs.front());
    const Rect last = rect(*steam.spawnedPrefabs.back());
    EXPECT_TRUE(apart(heading, first)) << "first row at " << first.y << ", heading at " << heading.y;
    EXPECT_TRUE(apart(last, close)) << "last row at " << last.y << ", close at " << close.y;
}

TEST(Menu, DisableOnDesktopHidesWhatDoesNotBelongOnThePlatform) {
    struct Case {
        bool desktop, invert, hidden;
    };
    // The control is hidden when exactly one of the two flags is set; inverting swaps the
    // platforms.
    for (Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true},
                   Case{true, true, false}}) {
        SCOPED_TRACE(std::string(c.desktop ? "desktop" : "phone") + (c.invert ? ", inverted" : ""));
        Engine engine{EngineConfig{assetsDir(), 1, true}};
        registerLevelTypes(engine.types());
        ServicesConfig sc;
        sc.desktop = c.desktop;
        engine.addSystem<Services>(sc);
        SceneObject& o = engine.createObject("Control");
        // Set before the first frame, so the component finds it when it runs.
        o.add<Disable_On_Desktop>().invertBehaviour = c.invert;
        runFrames(engine, 1);
        EXPECT_EQ(o.activeSelf(), !c.hidden);
    }
}

}  // namespace
}  // namespace booster::test
