// The level screen's read-outs and the signs' control names, on the real levels through the real
// frame loop: vaccines found out of the level's own count, the held item with the key that uses
// it, the level's name fading out, and prompts that follow the device in use and rebinding.
#include <gtest/gtest.h>

#include "level/Control_Prompts.h"
#include "level/FlowGame.h"
#include "level/Level_HUD.h"
#include "platform/input/Actions.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "player/Health_Refill.h"
#include "player/Input_Master.h"
#include "world/Crate_Behaviour.h"
#include "world/Sign_Behaviour.h"

namespace booster::test {
namespace {

// The data directory comes first: the game is built on it.
struct HudGame : DataDir, FlowGame {
    HudGame() : FlowGame(dir.path()) {}
    // An object by its path under a named one: "Held_Item/Icon".
    SceneObject& at(const std::string& path) {
        const auto slash = path.find('/');
        SceneObject* o = &need(path.substr(0, slash));
        for (auto from = slash; o && from != std::string::npos;) {
            const auto next = path.find('/', from + 1);
            o = o->child(path.substr(from + 1, next == std::string::npos ? next : next - from - 1));
            from = next;
        }
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string text(const std::string& path) { return at(path).get<Text>()->text(); }
    // Pickups take their first half second to arm.
    void touch(const std::string& pickup) {
        seconds(0.6);
        player()->object().setPosition(need(pickup).position());
        frames(3);
    }
    void queue(InputEvent e) {
        input->queue(e);
        frames(1);
    }
};

int taggedVaccines(Engine& engine) {
    int n = 0;
    for (SceneObject* o : engine.objects()) n += o->compareTag("Vaccine") ? 1 : 0;
    return n;
}

TEST(LevelHud, VaccinesCountedFromEveryLevel) {
    HudGame g;
    for (const char* level : {"Lab_Level_1", "Lab_Level_2", "Lab_Level_3", "Lab_Level_4", "Lab_Level_5"}) {
        g.open(level);
        const int n = Level_HUD::CountVaccines(g.engine);
        EXPECT_GE(n, taggedVaccines(g.engine)) << level;
        EXPECT_EQ(g.text("Vaccine_Counter/Count"), "0 / " + std::to_string(n)) << level;
    }
    g.open("Lab_Level_1");
    ASSERT_EQ(Level_HUD::CountVaccines(g.engine), 28);
    g.touch("Vaccine_1");
    EXPECT_EQ(g.text("Vaccine_Counter/Count"), "1 / 28");  // a collected one still counts in the total
    g.touch("Vaccine_2");
    EXPECT_EQ(g.text("Vaccine_Counter/Count"), "2 / 28");
}

TEST(LevelHud, CrateContentsCountAsVaccines) {
    HudGame g;
    g.open("Lab_Level_1");
    const TemplateRef crate = Template::loadResource(g.engine.assets(), "Crate");
    SceneObject& c = g.engine.instantiate(*crate, Vec3{40, 1, 0});
    auto* behaviour = c.get<Crate_Behaviour>();
    ASSERT_NE(behaviour, nullptr);
    behaviour->crateContentsPrefab = Template::loadResource(g.engine.assets(), "Pickup_Vaccine");
    EXPECT_EQ(Level_HUD::CountVaccines(g.engine), taggedVaccines(g.engine) + 1);
}

TEST(LevelHud, HeldItemShowsWithTheKeyOfTheDeviceInUse) {
    HudGame g;
    g.open("Lab_Level_1");
    SceneObject& panel = g.need("Held_Item");
    EXPECT_FALSE(panel.activeSelf()) << "no item held at the start";
    g.touch("Axe_Pickup");
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(g.at("Held_Item/Icon").get<Image>()->sprite->name, "items/axe_0");
    EXPECT_EQ(g.text("Held_Item/Key"), "ALT");

    g.queue({.kind = InputEvent::Kind::PadConnect, .pad = 1});
    EXPECT_EQ(g.text("Held_Item/Key"), "ALT") << "a pad plugged in is not yet in use";
    g.queue({.kind = InputEvent::Kind::PadDown, .pad = 1, .button = GamepadButton::North});
    EXPECT_EQ(g.text("Held_Item/Key"), "B");
    g.queue({.kind = InputEvent::Kind::PointerDown, .pointer = 1, .x = 5, .y = 5});
    EXPECT_EQ(g.text("Held_Item/Key"), "B") << "the on-screen B button";
    g.queue({.kind = InputEvent::Kind::KeyDown, .key = Key::D});
    EXPECT_EQ(g.text("Held_Item/Key"), "ALT");
}

TEST(LevelHud, LevelNameHoldsThreeSecondsThenFades) {
    HudGame g;
    g.open("Lab_Level_3");
    SceneObject& banner = g.at("Level_HUD/Level_Name");
    Text* title = g.at("Level_HUD/Level_Name/Title").get<Text>();
    EXPECT_EQ(title->text(), "LAB 3: THE GREENHOUSE");
    g.seconds(2.8);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_FLOAT_EQ(title->color().a, 1);
    g.seconds(0.7);  // half way through the one-second fade
    EXPECT_GT(title->color().a, 0.2f);
    EXPECT_LT(title->color().a, 0.8f);
    g.seconds(0.7);
    EXPECT_FALSE(banner.activeSelf());

    // Paused, the banner stands still.
    g.open("Lab_Level_3");
    g.engine.setTimeScale(0);
    g.seconds(5);
    EXPECT_TRUE(g.at("Level_HUD/Level_Name").activeSelf());
}

// The name never hides the player: one who climbs into it straight away sees it go at once,
// while in every level one who stands at the start sees it at full strength.
TEST(LevelHud, LevelNameGivesWayToAPlayerWhoComesNearIt) {
    for (const char* level : {"Lab_Level_1", "Lab_Level_2", "Lab_Level_3", "Lab_Level_4", "Lab_Level_5"}) {
        SCOPED_TRACE(level);
        HudGame g;
        g.open(level);
        Text* title = g.at("Level_HUD/Level_Name/Title").get<Text>();
        g.seconds(1);
        EXPECT_FLOAT_EQ(title->color().a, 1) << "a player at the start is clear of it";
    }
    HudGame g;
    g.open("Lab_Level_2");
    g.seconds(0.5);
    SceneObject& banner = g.at("Level_HUD/Level_Name");
    ASSERT_TRUE(banner.activeSelf());
    const Camera* view = g.need("GUI_Camera").get<Camera>();
    ASSERT_NE(view, nullptr);
    // Up the first rack, level with the name (it stands a little above the view's middle).
    const Vec2 centre = view->viewCentre();
    g.player()->object().setPosition({centre.x, centre.y + 1.2f, 0});
    g.frames(1);
    g.seconds(0.15);
    EXPECT_FALSE(banner.activeSelf()) << "gone well before its three seconds";
}

// The refill's message shows at full strength, fades after three seconds of scaled time and is
// gone, in every level; the refill itself is the same as ever.
TEST(LevelHud, RefillMessageFadesOutAfterThreeSeconds) {
    HudGame g;
    for (const char* level : {"Lab_Level_1", "Lab_Level_2", "Lab_Level_3", "Lab_Level_4", "Lab_Level_5"}) {
        SCOPED_TRACE(level);
        g.open(level);
        g.seconds(0.5);
        Text* message = g.at("Gameplay_GUI/Dialogue").get<Text>();
        const std::string said =
            g.at("Gameplay_GUI/Health_Refill_Button").get<Health_Refill>()->refillMessageText;
        ASSERT_FALSE(said.empty());
        ASSERT_NE(g.player(), nullptr);
        g.player()->health = 30;
        g.at("Gameplay_GUI/Health_Bar/Health_Bar_Fill").get<Image>()->setFillAmount(0.3f);
        g.queue({.kind = InputEvent::Kind::KeyDown, .key = Key::R});
        g.queue({.kind = InputEvent::Kind::KeyUp, .key = Key::R});
        EXPECT_EQ(g.player()->health, 100);
        EXPECT_EQ(message->text(), said);
        const float full = message->color().a;
        EXPECT_GT(full, 0.5f);

        // A pause holds it.
        g.engine.setTimeScale(0);
        g.seconds(5);
        EXPECT_EQ(message->text(), said);
        g.engine.setTimeScale(1);

        g.seconds(2.8);
        EXPECT_EQ(message->text(), said);
        EXPECT_FLOAT_EQ(message->color().a, full);
        g.seconds(0.4);  // into the half-second fade
        EXPECT_EQ(message->text(), said);
        EXPECT_LT(message->color().a, full);
        g.seconds(0.4);
        EXPECT_EQ(message->text(), "");
        EXPECT_FLOAT_EQ(message->color().a, full) << "ready for the next message";
        EXPECT_EQ(g.player()->health, 100);

        // A second message is timed afresh.
        message->setText("AGAIN");
        g.seconds(2.8);
        EXPECT_EQ(message->text(), "AGAIN");
        g.seconds(1);
        EXPECT_EQ(message->text(), "");
    }
}

TEST(LevelHud, TitleFromTheSceneNameWhenTheLevelGivesNone) {
    EXPECT_EQ(Level_HUD::TitleFromSceneName("Lab_Level_2"), "LAB LEVEL 2");
}

// A sign added to a real level, with placeholders on two lines.
struct SignGame : HudGame {
    SignGame() {
        open("Lab_Level_1");
        SceneObject& sign = engine.createObject("Test_Sign");
        sign.setPosition({60, 1, 0});
        SceneObject& panel = engine.createObject("Panel", &sign);
        line0 = &engine.createObject("Line_0", &panel).add<WorldText>();
        line1 = &engine.createObject("Line_1", &panel).add<WorldText>();
        line0->setText("{up} ON LADDERS, {jump} TO SWIM");
        line1->setText("{use} USES THE ITEM, {refill} {nothing}");
        sign.add<Sign_Behaviour>().textCanvas = &panel;
        frames(2);
        this->panel = &panel;
    }
    std::string shown() {
        panel->setActive(true);
        frames(1);
        return line0->text() + " | " + line1->text();
    }
    WorldText *line0 = nullptr, *line1 = nullptr;
    SceneObject* panel = nullptr;
};

TEST(SignPrompts, FollowTheDeviceInUse) {
    SignGame g;
    EXPECT_FALSE(g.panel->activeSelf());
    EXPECT_EQ(g.shown(), "UP ARROW ON LADDERS, SPACE TO SWIM | ALT USES THE ITEM, R {nothing}");
    g.queue({.kind = InputEvent::Kind::PadDown, .pad = 1, .button = GamepadButton::South});
    EXPECT_EQ(g.shown(), "L-STICK UP ON LADDERS, A TO SWIM | B USES THE ITEM, Y {nothing}");
    g.queue({.kind = InputEvent::Kind::PointerDown, .pointer = 2, .x = 5, .y = 5});
    EXPECT_EQ(g.shown(), "STICK UP ON LADDERS, A TO SWIM | B USES THE ITEM, HEART {nothing}");
    // The mouse is no device of play: the prompts stay as they were.
    g.queue({.kind = InputEvent::Kind::PointerDown, .pointer = kMousePointer, .x = 5, .y = 5});
    EXPECT_EQ(g.shown(), "STICK UP ON LADDERS, A TO SWIM | B USES THE ITEM, HEART {nothing}");
}

TEST(SignPrompts, ShowThePlayersRebinding) {
    SignGame g;
    Input_Master master(g.engine);
    std::string upId;
    for (const InputBinding* b : master.asset->FindAction("Movement")->bindings())
        if (b->name == "up" && b->path == "<Keyboard>/upArrow") upId = b->id;
    ASSERT_FALSE(upId.empty());
    ASSERT_TRUE(g.input->setBindingOverride(upId, "<Keyboard>/i"));
    EXPECT_EQ(g.shown().substr(0, 14), "I ON LADDERS, ");
    g.input->resetBindings();
    EXPECT_EQ(g.shown().substr(0, 21), "UP ARROW ON LADDERS, ");
}

TEST(SignPrompts, ControlNames) {
    struct Case {
        const char* path;
        const char* shown;
    };
    const Case cases[] = {
        {"<Keyboard>/space", "SPACE"},     {"<Keyboard>/leftArrow", "LEFT ARROW"},
        {"<Keyboard>/escape", "ESC"},      {"<Keyboard>/w", "W"},
        {"<Gamepad>/buttonSouth", "A"},    {"<Gamepad>/buttonNorth", "Y"},
        {"<Gamepad>/dpad/up", "D-PAD UP"}, {"<Gamepad>/leftStick/down", "L-STICK DOWN"},
        {"<Gamepad>/start", "START"},      {"<Gamepad>/leftShoulder", "LB"},
    };
    for (const Case& c : cases) EXPECT_EQ(controlPromptName(c.path), c.shown) << c.path;
}

}  // namespace
}  // namespace booster::test
