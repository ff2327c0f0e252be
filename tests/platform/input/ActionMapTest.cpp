// Reading action map documents: what a broken one says, and the parts of the format the game's
// own map does not use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "InputRig.h"
#include "platform/core/Errors.h"
#include "platform/input/Actions.h"

namespace booster {
namespace {

using Json = nlohmann::json;
using test::InputRig;

// A small map: one Value action on a composite and one Button with a single binding.
Json smallMap() {
    // The broken cases below address entries by position, so a new entry in the middle would shift
    // the places they expect. Bindings 0 to 2 are the composite and its parts, 3 and 4 are the two
    // plain bindings of Fire. The trigger is in both groups, the key in Desk alone.
    return Json::parse(R"({
        "name": "Small",
        "maps": [{
            "name": "Game", "id": "1",
            "actions": [
                {"name": "Move", "type": "Value", "id": "2"},
                {"name": "Fire", "type": "Button", "id": "3"}
            ],
            "bindings": [
                {"name": "Keys", "path": "2DVector", "action": "Move", "isComposite": true},
                {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
                {"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},
                {"name": "", "path": "<Gamepad>/rightTrigger", "action": "Fire", "groups": "Pad;Desk"},
                {"name": "", "path": "<Keyboard>/f", "action": "Fire", "groups": "Desk"}
            ]
        }],
        "controlSchemes": [{"name": "Desktop", "bindingGroup": "Desk",
                            "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]}]
    })");
}

// One way to spoil the small map: breakIt edits the parsed document, and message is a piece of the
// error text, beginning with the path of the spoilt place.
struct BrokenCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenActionMap : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenActionMap, IsALoadErrorNamingThePlace) {
    const auto& c = GetParam();
    // A fresh map for each case, so no edit reaches the next one.
    Json doc = smallMap();
    c.breakIt(doc);
    try {
        // Reading a document works without an input, hence the nullptr. FAIL() below returns from
        // the test and normally throws nothing, so the catch sees only the LoadError. An exception
        // of another type fails the test.
        InputActionAsset::fromJson(doc.dump(), nullptr, "small.json");
        FAIL() << c.name << ": no error";
    } catch (const LoadError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.name;
        // The name passed to fromJson comes first in the text. It is checked apart from the table,
        // whose messages begin at the path.
        EXPECT_THAT(e.what(), ::testing::StartsWith("small.json: ")) << c.name;
    }
}

// Paths name the place after the edit. Erasing binding 0, the composite, moves "up" from 1 to 0,
// so the error is at /maps/0/bindings/0. Renaming Fire to Move also leaves the bindings of Fire
// without an action, yet the second name is what gets reported: the actions are checked before the
// bindings.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenActionMap,
    ::testing::Values(
        BrokenCase{"no maps", [](Json& d) { d.erase("maps"); }, "/: missing \"maps\""},
        BrokenCase{"maps not a list", [](Json& d) { d["maps"] = 3; }, "/maps: expected a list, got number"},
        BrokenCase{"map without a name", [](Json& d) { d["maps"][0].erase("name"); },
                   "/maps/0: missing \"name\""},
        BrokenCase{"unknown action type", [](Json& d) { d["maps"][0]["actions"][1]["type"] = "Toggle"; },
                   "/maps/0/actions/1/type: unknown action type \"Toggle\""},
        BrokenCase{"two actions of one name", [](Json& d) { d["maps"][0]["actions"][1]["name"] = "Move"; },
                   "/maps/0/actions/1/name: a second action named \"Move\""},
        BrokenCase{"binding to a missing action",
                   [](Json& d) { d["maps"][0]["bindings"][4]["action"] = "Jump"; },
                   "/maps/0/bindings/4/action: no action \"Jump\" in map \"Game\""},
        BrokenCase{"misspelt key", [](Json& d) { d["maps"][0]["bindings"][1]["path"] = "<Keyboard>/uparow"; },
                   "/maps/0/bindings/1/path: unknown control \"<Keyboard>/uparow\""},
        BrokenCase{"unknown device",
                   [](Json& d) { d["maps"][0]["bindings"][4]["path"] = "<Joystick>/trigger"; },
                   "/maps/0/bindings/4/path: unknown control"},
        BrokenCase{"unknown part", [](Json& d) { d["maps"][0]["bindings"][2]["name"] = "forward"; },
                   "/maps/0/bindings/2/name: unknown part \"forward\""},
        BrokenCase{"part without a composite", [](Json& d) { d["maps"][0]["bindings"].erase(0); },
                   "/maps/0/bindings/0/isPartOfComposite: a composite part with no composite before it"},
        BrokenCase{"unknown composite", [](Json& d) { d["maps"][0]["bindings"][0]["path"] = "1DAxis"; },
                   "/maps/0/bindings/0/path: unknown composite \"1DAxis\""},
        BrokenCase{"flag of the wrong type",
                   [](Json& d) { d["maps"][0]["bindings"][0]["isComposite"] = "yes"; },
                   "/maps/0/bindings/0/isComposite: expected true or false, got string"},
        BrokenCase{"scheme device without a path",
                   [](Json& d) { d["controlSchemes"][0]["devices"][0].erase("devicePath"); },
                   "/controlSchemes/0/devices/0: missing \"devicePath\""}));

TEST(BrokenActionMap, NotJsonAtAll) {
    EXPECT_THAT([] { InputActionAsset::fromJson("{\"maps\": [", nullptr, "cut.json"); },
                ::testing::ThrowsMessage<LoadError>(::testing::StartsWith("cut.json:1:11: not valid JSON")));
}

TEST(BrokenActionMap, MissingFileNamesIt) {
    EXPECT_THAT([] { InputActionAsset::fromFile("/nonexistent/map.json", nullptr); },
                ::testing::ThrowsMessage<LoadError>(::testing::HasSubstr("/nonexistent/map.json")));
}

TEST(ActionMap, ValueActionsAndGroupsAndSchemes) {
    InputRig rig;
    // With a real input the actions of the asset follow the events queued on the rig.
    auto asset = InputActionAsset::fromJson(smallMap().dump(), &rig.input, "small.json");
    ASSERT_EQ(asset->controlSchemes().size(), 1u);
    EXPECT_EQ(asset->controlSchemes()[0].bindingGroup, "Desk");
    EXPECT_EQ(asset->controlSchemes()[0].devices[0].devicePath, "<Keyboard>");
    // An action can be looked up with its map in front or by its name alone.
    InputAction* move = asset->FindAction("Game/Move");
    InputAction* fire = asset->FindAction("Fire");
    ASSERT_TRUE(move && fire);
    asset->FindActionMap("Game")->Enable();

    std::vector<InputActionPhase> phases;
    // One list for all three events, so it also records the order between them.
    for (ActionEvent* e : {&move->started, &move->performed, &move->canceled})
        e->add([&](CallbackContext& c) { phases.push_back(c.phase); });
    rig.input.queue(InputRig::key(Key::W, true));
    rig.frame();
    rig.input.queue(InputRig::key(Key::W, false));
    rig.frame();
    using P = InputActionPhase;
    // The press gives Started and Performed in a single frame. Letting go gives only Canceled,
    // with no Performed for the return to zero.
    EXPECT_EQ(phases, (std::vector<P>{P::Started, P::Performed, P::Canceled}));

    // A trigger is a button once pushed past half way.
    InputEvent t;
    t.kind = InputEvent::Kind::PadTrigger;
    t.pad = 1;
    t.stick = Stick::Right;
    // 0.4 is short of half way and 0.8 is past it. Each value needs its own frame, as the action
    // is updated there.
    t.x = 0.4f;
    rig.input.queue(t);
    rig.frame();
    EXPECT_FALSE(fire->isPressed());
    t.x = 0.8f;
    rig.input.queue(t);
    rig.frame();
    EXPECT_TRUE(fire->isPressed());
    // The reading is the trigger's own value and is not rounded up to 1 by the press.
    EXPECT_NEAR(fire->readFloat(), 0.8f, 1e-6f);

    // The binding's groups are "Pad;Desk", and the mask has to match just one name of that list.
    asset->bindingMask = "Desk";  // the trigger is in Desk too
    rig.frame();
    EXPECT_TRUE(fire->isPressed());
    // Keys is the name of the composite and not a group of either Fire binding. The trigger is
    // still at 0.8, but Fire has no binding left to read it through.
    asset->bindingMask = "Keys";
    rig.frame();
    EXPECT_FALSE(fire->isPressed());
}

// Documents without ids: an unbound binding slot ("action" empty) belongs to no action.
TEST(ActionMap, AnUnboundSlotBelongsToNoActionWithoutAnId) {
    auto asset = InputActionAsset::fromJson(R"({"maps": [{"name": "M",
        "actions": [{"name": "Jump", "type": "Button"}],
        "bindings": [{"name": "", "path": "<Keyboard>/space", "action": "Jump"},
                     {"name": "", "path": "<Keyboard>/j", "action": ""}]}]})",
                                            nullptr, "noids.json");
    InputActionMap* map = asset->FindActionMap("M");
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->FindAction("Jump"));
    // With no ids in the document, the empty "action" of the second binding could be taken for the
    // missing id of Jump. The count would then be 2.
    EXPECT_EQ(map->FindAction("Jump")->bindings().size(), 1u);
    EXPECT_EQ(map->FindAction(""), nullptr);
}

}  // namespace
}  // namespace booster
