// The level checker on the shipped game and on a small level broken one way at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Checker.h"
#include "app/Setup.h"
#include "app/TypeList.h"
#include "platform/core/Engine.h"
#include "support/Support.h"

namespace booster::app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One finding per line, and an empty string for no findings. It serves as the failure message and
// also as the text that the map test searches.
std::string joined(const std::vector<Finding>& findings) {
    std::string out;
    for (auto& f : findings) out += f.text() + "\n";
    return out;
}

// The scene list is left unset here, unlike in CheckedLevel::run(), which narrows the check to one
// scene.
TEST(Checker, EveryShippedSceneAndTemplateIsClean) {
    CheckSettings s;
    s.assetsDir = test::assetsDir();
    auto findings = check(s);
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

// A copy of the game's assets whose scene order holds the intro, the menu and one level of the
// test's own (tests/fixtures/app/Checked_Level.json, changed by each case).
struct CheckedLevel {
    // The whole asset tree is copied so that a case can delete or overwrite files without touching
    // the real ones. The level itself is only parsed into memory; it reaches the disk in save().
    CheckedLevel() {
        fs::copy(test::assetsDir(), root(), fs::copy_options::recursive);
        dir.write("assets/scenes/build.json", R"({"scenes": [
            {"name": "Intro", "file": "Intro.json"},
            {"name": "Main_Menu", "file": "Main_Menu.json"},
            {"name": "Checked_Level", "file": "Checked_Level.json"}]})");
        std::ifstream in(test::fixturesDir() / "app" / "Checked_Level.json");
        level = Json::parse(in);
    }
    fs::path root() const { return dir / "assets"; }

    // Searches top-level objects only, by their "name" key; an entry without one compares as "". A
    // wrong name throws, so a case cannot pass by quietly changing nothing. The reference points
    // into the level's array, so do not keep it across add() or removeObject().
    Json& object(const std::string& name) {
        for (auto& o : level["objects"])
            if (o.value("name", "") == name) return o;
        throw std::runtime_error("no object " + name + " in the fixture");
    }
    void removeObject(const std::string& name) {
        auto& objs = level["objects"];
        for (auto it = objs.begin(); it != objs.end(); ++it)
            if (it->value("name", "") == name) {
                // Returning at once matters, because erase invalidates the iterator. Later objects
                // move down one place, which would shift the numbers in any "/objects/N" path a
                // case expects.
                objs.erase(it);
                return;
            }
        throw std::runtime_error("no object " + name + " in the fixture");
    }
    // Appends at the end, so the new object's index is the old count: the missing-template case
    // expects "/objects/15", which means the fixture holds 15 objects, 0 to 14.
    void add(const std::string& json) { level["objects"].push_back(Json::parse(json)); }

    void save() { dir.write("assets/scenes/Checked_Level.json", level.dump(1)); }
    // Saves first, because the checker reads the files and not the Json in memory.
    std::vector<Finding> run() {
        save();
        CheckSettings s;
        s.assetsDir = root();
        s.scenes = {"Checked_Level"};
        return check(s);
    }

    test::TempDir dir;
    Json level;
};

// The baseline for the fault cases: if the untouched fixture had findings of its own, a case could
// match one that its change did not cause.
TEST(Checker, TheFixtureLevelIsClean) {
    auto findings = CheckedLevel().run();
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

TEST(Checker, ReportsEachFaultWithFileAndPlace) {
    // breakIt runs after the assets are copied and before the level is saved, so it can change the
    // Json or, as the fanfare case does, remove a file under root().
    struct Case {
        const char* fault;
        std::function<void(CheckedLevel&)> breakIt;
        std::string expected;  // one finding's whole text
    };
    const std::string file = "assets/scenes/Checked_Level.json: ";
    const Case cases[] = {
        {"no follow camera", [](auto& t) { t.removeObject("CM_Camera"); },
         file + "Player: Player_Base_Class looks up \"CM_Camera\" (its Camera_Shift), which the scene lacks"},
        {"follow camera without its look-ahead",
         [](auto& t) { t.object("CM_Camera")["components"].erase(1); },
         file +
             "Player: Player_Base_Class looks up \"CM_Camera\" (its Camera_Shift), but \"CM_Camera\" has no "
             "Camera_Shift"},
        {"camera switched off", [](auto& t) { t.object("GUI_Camera")["active"] = false; },
         file + "no camera: the scene shows black (add an object with a Camera)"},
        {"no gameplay interface", [](auto& t) { t.removeObject("Gameplay_GUI"); },
         file + "Goal: Win_On_Collision looks up \"Gameplay_GUI\", which the scene lacks"},
        {"health bar switched off",
         [](auto& t) { t.object("Gameplay_GUI")["children"][0]["active"] = false; },
         file + "Player: Player_Base_Class looks up \"Health_Bar\" (its Animator), which is switched off "
                "when the "
                "scene starts"},
        {"water not named Water",
         [](auto& t) {
             // The zone is real water but is named "Pool"; the lookup goes by object name, so the
             // component type alone does not satisfy it.
             t.add(R"({"name": "Pool", "position": [30, 1], "layer": "Water", "components": [
                        {"type": "BoxCollider", "fields": {"size": [4, 2], "isTrigger": true}},
                        {"type": "Water_Behaviour"}]})");
         },
         file + "Pool: Water_Behaviour looks up \"Water\", which the scene lacks"},
        {"goal without its level-complete screen",
         [](auto& t) {
             // The key stays and holds null, so the reference is explicitly unset in the override.
             // The next case sets it to an object that exists but lacks the needed component,
             // which is a separate finding.
             t.object("Goal")["override"]["Win_On_Collision"]["levelCompleteTransitionObject"] = nullptr;
         },
         file + "Goal: the goal has no levelCompleteTransitionObject: the player freezes at the goal (point "
                "it at "
                "the level's \"Level_Complete\")"},
        {"goal pointing at something else",
         [](auto& t) {
             t.object("Goal")["override"]["Win_On_Collision"]["levelCompleteTransitionObject"] = "World";
         },
         file +
             "Goal: the goal's levelCompleteTransitionObject \"World\" has no Level_Complete_Menu_Behaviour: "
             "the level never ends"},
        {"no goal", [](auto& t) { t.removeObject("Goal"); },
         file + "a level without a goal (a Win_On_Collision zone or a Chopper_Behaviour)"},
        {"pit without a kill zone", [](auto& t) { t.removeObject("Pit_Kill"); },
         file +
             "no kill zone below the pit from x = 14.0 to 17.0: a player who falls in there falls for ever"},
        {"kill zone too narrow",
         [](auto& t) {
             // The pit is 3 wide (17 - 14), so a box 1 wide cannot span it. The finding names the
             // whole pit, with the same text as when the zone is removed.
             t.object("Pit_Kill")["override"]["BoxCollider"]["size"] = Json::array({1, 1});
         },
         file +
             "no kill zone below the pit from x = 14.0 to 17.0: a player who falls in there falls for ever"},
        {"player inside the ground",
         [](auto& t) {
             // Found by template, because object() looks only at the "name" key.
             for (auto& o : t.level["objects"])
                 if (o.value("template", "") == "Player") o["position"] = Json::array({4, -2});
         },
         file + "Player: the player starts inside a solid: \"Ground_A\" (BoxCollider)"},
        {"sprite that does not exist",
         [](auto& t) {
             // World's own component is number 0, the one the sound case below edits, so the
             // sprite added here becomes number 1, as the expected path says.
             t.object("World")["components"].push_back(
                 Json::parse(R"({"type": "SpriteRenderer", "fields": {"sprite": "tiles/no_such_tile"}})"));
         },
         file +
             "/objects/3/components/1/fields/sprite: assets/sprites/tiles.json: no frame \"no_such_tile\""},
        {"sound that does not exist",
         [](auto& t) { t.object("World")["components"][0]["fields"]["clip"] = "No_Such_Music"; },
         file + "/objects/3/components/0/fields/clip: "},
        {"fanfare missing", [](auto& t) { fs::remove(t.root() / "audio" / "Level_Finish_Audio.wav"); },
         file + "Level_Complete/Level_Complete_Screen: Level_Complete_Menu_Behaviour loads "
                "\"Level_Finish_Audio\" by name, which "
                "fails: "},
        {"template that does not exist", [](auto& t) { t.add(R"({"template": "No_Such_Template"})"); },
         file + "/objects/15/template: "},
        {"no wall at the left end", [](auto& t) { t.removeObject("Wall_Left"); },
         file +
             "the left end: open: nothing solid between the player's start and the left end of the ground "
             "(x = -6.0) rises higher than the player jumps (3.3): the player can walk off the level there"},
        {"a wall at the right end low enough to jump over",
         [](auto& t) {
             // With no collider offset, a box 1 wide at x = 42.5 ends at 43.0, the end named in
             // the expected text, and one 5 high at y = -1 reaches up to 1.5.
             t.object("Wall_Right")["position"] = Json::array({42.5, -1});
             t.object("Wall_Right")["components"][0]["fields"]["size"] = Json::array({1, 5});
         },
         file +
             "the right end: open: nothing solid between the player's start and the right end of the ground "
             "(x = 43.0) rises higher than the player jumps (3.3)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new copy for each case, so that one fault, or a deleted file, cannot leak into the
        // next.
        CheckedLevel level;
        c.breakIt(level);
        auto findings = level.run();
        bool found = false;
        // rfind with position 0 tests whether the text starts with the expected string.
        // Expectations may therefore stop early, as the one ending in "clip: " does before the
        // loader's own message. Other findings beside the expected one are accepted.
        for (auto& f : findings) found = found || f.text().rfind(c.expected, 0) == 0;
        EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << joined(findings);
    }
}

// Maps that no scene names are checked as the level they would become, in the example level's
// short scene: load errors and the level's own faults, each with the map file.
TEST(Checker, MapsNoSceneNamesAreCheckedToo) {
    CheckedLevel level;
    // run() is not used here, so the level must be saved by hand: the scene order names
    // Checked_Level.json, which the copied assets get only from save().
    level.save();
    const fs::path maps = level.root() / "maps";
    std::ifstream in(maps / "Example.tmj");
    // Parsed before the folder is emptied, since the example map is one of the files removed.
    const Json example = Json::parse(in);
    fs::remove_all(maps);  // the shipped levels' maps: no scene of this order names them
    fs::create_directories(maps);
    auto write = [&](const std::string& name, const Json& map) {
        // The temporary stream closes at the end of the statement, so each map is complete on disk
        // before the check reads it.
        std::ofstream(maps / (name + ".tmj")) << map.dump(1);
    };
    write("Draft_Clean", example);
    Json open = example;
    // The tiles are stored row by row, 40 to a row, so row * 40 is the first column: indices 0, 40
    // and so on to 440 for rows 0 to 11. A 0 means no tile.
    for (auto& layer : open["layers"])
        if (layer["name"] == "Ground")
            for (int row = 0; row < 12; ++row) layer["data"][row * 40] = 0;  // the left wall above the floor
    write("Draft_Open", open);
    // Another full copy of the untouched example, so this map has only its own fault. Index 3 is
    // the fourth object, which the finding counts from one as "object 4".
    Json broken = example;
    for (auto& layer : broken["layers"])
        if (layer["name"] == "Objects") layer["objects"][3]["type"] = "Nope";
    write("Draft_Broken", broken);

    CheckSettings s;
    s.assetsDir = level.root();
    const std::string found = joined(check(s));
    EXPECT_NE(found.find("assets/maps/Draft_Broken.tmj: /layer \"Objects\"/object 4"), std::string::npos)
        << found;
    EXPECT_NE(found.find("unknown template \"Nope\""), std::string::npos) << found;
    EXPECT_NE(found.find("assets/maps/Draft_Open.tmj: the left end: open: nothing solid between the player's "
                         "start and the left end of the ground (x = 0.0, the map's left edge at x = 0.0)"),
              std::string::npos)
        << found;
    // The other half of the test: the clean map must not be mentioned at all, and the opened map
    // must be reported only for the wall that was removed, not for its right end.
    EXPECT_EQ(found.find("Draft_Clean"), std::string::npos) << found;
    EXPECT_EQ(found.find("Draft_Open.tmj: the right end"), std::string::npos) << found;
}

TEST(Checker, AnUnknownSceneNameCannotBeChecked) {
    CheckedLevel level;
    CheckSettings s;
    s.assetsDir = level.root();
    s.scenes = {"No_Such_Level"};
    // A wrong name in the request is an exception, not a finding, so a caller cannot mistake it
    // for a scene that passed.
    EXPECT_THROW(check(s), std::exception);
}

// The lookups the components declare are the ones they make: every lookup the engine sees while
// the shipped scenes run must be declared by the type whose hook or routine made it.
TEST(Checker, ComponentsDeclareEveryNameTheyLookUp) {
    // Used only to list the scenes. Each scene then runs in an engine and data folder of its own,
    // so nothing carries over from one to the next.
    Engine probe;
    registerAllTypes(probe.types());
    for (auto& entry : probe.scenes().all()) {
        SCOPED_TRACE(entry.name);
        test::TempDir data;
        Engine engine;
        registerAllTypes(engine.types());
        Options o;
        o.headless = true;
        setUpSubsystems(engine, o, data.path());
        LookupLog log;
        // Attached before the scene loads, so that lookups made while it starts are recorded too.
        engine.setLookupLog(&log);
        engine.loadSceneNow(entry.index);
        // At most 150 frames of 0.02 s, 3 seconds of game time. The loop stops early if the scene
        // changes; a lookup made later than this window is not covered.
        for (int i = 0; i < 150 && engine.activeSceneIndex() == entry.index; ++i) engine.frame(0.02);
        // Detached before the loop body ends, because log was declared after engine and is
        // destroyed first; the engine would otherwise hold a dangling pointer while it shuts down.
        engine.setLookupLog(nullptr);
        for (auto& l : log.objects) {
            const TypeInfo* t = engine.types().find(l.caller);
            // ASSERT and not EXPECT, since t is dereferenced just below; a failure ends the test
            // without trying the remaining scenes.
            ASSERT_TRUE(t) << "\"" << l.object << "\" looked up outside any component's hook";
            bool declared = false;
            // A plain lookup of "Player" is covered by a declaration that also names
            // Player_Base_Class, but a lookup asking for a component needs that same component
            // declared.
            for (auto& d : t->lookups)
                declared =
                    declared || (d.object == l.object && (l.component.empty() || d.component == l.component));
            EXPECT_TRUE(declared) << l.caller << " looks up \"" << l.object << "\""
                                  << (l.component.empty() ? "" : " for its " + l.component)
                                  << " without declaring it: add looksUp (or mayLookUp) to its describe()";
        }
    }
}

// Catches a misspelled component in a declaration. An empty component is fine: such a lookup is
// for the object alone.
TEST(Checker, DeclaredLookupsNameRegisteredTypes) {
    TypeRegistry types;
    registerAllTypes(types);
    for (auto* t : types.all())
        for (auto& l : t->lookups)
            EXPECT_TRUE(l.component.empty() || types.find(l.component))
                << t->name << " declares a lookup of \"" << l.object << "\" for the unknown type "
                << l.component;
}

TEST(ComponentReference, TheCommittedFileIsUpToDate) {
    TypeRegistry types;
    registerAllTypes(types);
    const fs::path file = test::assetsDir().parent_path() / "docs" / "components.md";
    std::ifstream in(file);
    std::stringstream committed;
    committed << in.rdbuf();
    // Compared inside EXPECT_TRUE so that a mismatch does not print both documents in full. If the
    // file cannot be opened, the committed text is empty and the comparison fails in the same way.
    EXPECT_TRUE(committed.str() == componentReference(types))
        << "docs/components.md is out of date with the registered component types; regenerate it with\n"
           "    build/default/booster --list-types > docs/components.md\n"
           "and commit it";
}

TEST(ComponentReference, ShowsFieldsDefaultsOperationsAndLookups) {
    TypeRegistry types;
    registerAllTypes(types);
    const std::string md = componentReference(types);
    // The search text includes the line breaks, so it fixes the layout as well: heading, blank
    // line, then the lookups in the order describe() declares them, with the component in brackets
    // where one was given.
    EXPECT_NE(
        md.find("\n## Win_On_Collision\n\nLooks up: \"Gameplay_GUI\", \"Player\" (Player_Base_Class)\n"),
        std::string::npos);
    // The default comes from the member's initialiser in the header, so changing it there changes
    // this row; an unset reference is shown as null.
    EXPECT_NE(md.find("| `keepPlayerActive` | bool | `false` |"), std::string::npos);
    EXPECT_NE(md.find("| `levelCompleteTransitionObject` | object | `null` |"), std::string::npos);
    EXPECT_NE(md.find("\"Fixed_Joystick\" (Joystick, optional)"), std::string::npos);
    EXPECT_NE(md.find("Operations: `Continue()`"), std::string::npos);
    EXPECT_NE(md.find("Loads by name: \"Level_Finish_Audio\""), std::string::npos);
}

}  // namespace
}  // namespace booster::app
