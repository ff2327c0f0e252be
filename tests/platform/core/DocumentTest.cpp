// Scene and template documents: field values, references, template includes, and the message
// each broken file gets.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MiniProject.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Template.h"

namespace booster {
namespace {

// Writes JSON scenes and templates into a small project, loads them through the engine, and checks
// either the components that result or the exact text of the LoadError. One component type carries
// a field for each kind of value under test, so a document's effect can be read back as plain
// members. The fixture registers the component types and writes a shared template before each test
// body, since a load can use only types that are already known. Good documents are checked through
// lookups and references, and broken ones come from a table run through a single parameterised
// test. The scene list is tested apart from the fixture, because it is read while the engine is
// being constructed.
enum class Weapon { none, pickAxe, syringe };
// The parameter has no name because only its type matters: it selects this overload for Weapon.
// The order must follow the enumerators, as a document may give either form: "syringe" yields the
// third enumerator and the number 1 yields pickAxe.
std::vector<std::string> enumNames(Weapon) {
    return {"none", "pickAxe", "syringe"};
}

// A component with a field of every kind the loader reads.
class Sink : public Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 offset{};
    Vec3 place{};
    Color tint{};
    LayerMask mask{};
    AnimationCurve curve;
    Weapon weapon = Weapon::none;
    // Three strengths of reference: to an object, to a component that must be a Sink, and to a
    // component of whatever type. The last is what makes the optional component name in a document
    // matter, since an object may hold several that fit.
    Ref<SceneObject> target;
    Ref<Sink> buddy;
    Ref<Component> any;
    std::vector<Ref<SceneObject>> path;
    std::vector<int> numbers;
    EventList onClick;
    TemplateRef spawn;
    // Left out of describe(), so a document cannot set it. It changes only through the two
    // operations below, which makes its value a record of the calls that arrived.
    int added = 0;

    // One operation without an argument and one with, so both shapes of call are covered. They add
    // different amounts, so a missing call shows in the total.
    void Ping() { ++added; }
    void Add(int n) { added += n; }

    // The strings are the keys that documents use, both in "fields" and in a template's
    // "override". A name absent from this list is a load error, so a new member needs an entry
    // here before a scene can set it.
    static void describe(TypeBuilder<Sink>& t) {
        t.field("flag", &Sink::flag)
            .field("count", &Sink::count)
            .field("speed", &Sink::speed)
            .field("label", &Sink::label)
            .field("offset", &Sink::offset)
            .field("place", &Sink::place)
            .field("tint", &Sink::tint)
            .field("mask", &Sink::mask)
            .field("curve", &Sink::curve)
            .field("weapon", &Sink::weapon)
            .field("target", &Sink::target)
            .field("buddy", &Sink::buddy)
            .field("any", &Sink::any)
            .field("path", &Sink::path)
            .field("numbers", &Sink::numbers)
            .field("onClick", &Sink::onClick)
            .field("spawn", &Sink::spawn)
            .operation("Ping", &Sink::Ping)
            .operation("Add", &Sink::Add);
    }
};

// Has no described fields. It serves as the component that is not a Sink: the first of two on an
// object, an addition to an included template, or the one an override fails to find.
class Plain : public Component {};

class Documents : public ::testing::Test {
  protected:
    // Both types must be registered before any load that names them. The template is only written
    // here, and is read when a scene or a test asks for it.
    void SetUp() override {
        engine.types().add<Sink>("Sink");
        engine.types().add<Plain>("Plain");
        // The references form a loop inside the template: the root points to its child by name,
        // the child's "." leads back to the root, and "#lid" leads to the child itself. A copy
        // whose references strayed into another copy would therefore be noticed.
        project.templ("Crate", R"({"name": "Crate", "tag": "Crate",
            "components": [{"type": "Sink", "fields": {"count": 1, "label": "crate", "target": "Lid"}}],
            "children": [{"name": "Lid", "id": "lid", "position": [0, 1],
                          "components": [{"type": "Sink", "fields": {"target": ".", "buddy": "#lid"}}]}]})");
    }
    // Loads the text as the running scene and returns its first object. The document must list at
    // least one object, since front() on an empty list is undefined.
    SceneObject& load(const std::string& text) {
        engine.loadSceneFile(project.scene("test", text));
        return *engine.objects().front();
    }
    // Must stay declared before the engine: members are initialised in order of declaration, and
    // the engine takes its configuration from the project. Destruction runs the other way, so the
    // project outlives the engine.
    test::MiniProject project;
    Engine engine{project.config()};
};

TEST_F(Documents, EveryFieldFormReachesTheComponent) {
    // Several values are written in an unusual but accepted form on purpose: 3.0 for a whole
    // number, vectors as arrays and as objects, curve keys in both forms, and references by path,
    // by id and as null. D repeats the colour, mask and enumeration in their other forms.
    load(R"({"objects": [
        {"name": "A", "tag": "Player", "layer": "Ground", "active": true, "position": [1, 2, 3], "rotation": 45,
         "scale": [2, 3],
         "components": [{"type": "Sink", "fields": {
            "flag": true, "count": 3.0, "speed": 2, "label": "hi", "offset": {"x": 1, "y": -1},
            "place": [1, 2], "tint": "#ff000080", "mask": ["Player", "Enemy"], "weapon": "syringe",
            "curve": [[0, 0], {"time": 1, "value": 2, "outTangent": 1}],
            "target": "B/C", "buddy": "#b", "path": ["A", "#b", null], "numbers": [1, 2, 3],
            "onClick": [{"object": "#b", "component": "Sink", "operation": "Add", "arg": 4},
                        {"object": "B", "operation": "Ping"}],
            "spawn": "Crate"}}]},
        {"name": "B", "id": "b", "active": false, "components": [{"type": "Sink", "enabled": false}],
         "children": [{"name": "C"}]},
        {"name": "D", "components": [{"type": "Sink", "fields": {"tint": [0, 0.5, 1], "mask": 5, "weapon": 1}}]}
    ]})");
    SceneObject* a = engine.find("A");
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(a, nullptr);
    auto& s = *a->get<Sink>();
    EXPECT_EQ(a->tag(), "Player");
    // The document gives the layer by name, and the object holds its number. Ground is 2, which
    // fits the mask below, where Player is 1 and Enemy is 3.
    EXPECT_EQ(a->layer(), 2);
    EXPECT_EQ(a->position(), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(a->rotation(), 45);
    // A missing third number depends on the field: a scale gets 1, while the vector field further
    // down gets 0.
    EXPECT_EQ(a->localScale(), (Vec3{2, 3, 1}));
    EXPECT_TRUE(s.flag);
    // Written as 3.0. A number with a zero fraction passes as whole, while 1.5 is refused in the
    // table of broken files.
    EXPECT_EQ(s.count, 3);
    EXPECT_FLOAT_EQ(s.speed, 2);
    EXPECT_EQ(s.label, "hi");
    EXPECT_EQ(s.offset, (Vec2{1, -1}));
    EXPECT_EQ(s.place, (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(s.tint.r, 1);
    EXPECT_FLOAT_EQ(s.tint.g, 0);
    // The last two hex digits are the alpha: 0x80 is 128, so the value is 128/255, about 0.502.
    EXPECT_NEAR(s.tint.a, 128 / 255.f, 1e-6);
    // Each layer name sets the bit of its number: bit 1 for Player and bit 3 for Enemy, 2 + 8 =
    // 10.
    EXPECT_EQ(s.mask.bits, (1u << 1) | (1u << 3));
    EXPECT_EQ(s.weapon, Weapon::syringe);
    // The size is asserted before indexing. The key checked next is the one written as an object,
    // the first being a plain pair.
    ASSERT_EQ(s.curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(s.curve.keys[1].value, 2);
    EXPECT_FLOAT_EQ(s.curve.keys[1].outTangent, 1);

    // B is inactive, so find() misses it; references still reach it.
    EXPECT_EQ(engine.find("B"), nullptr);
    ASSERT_TRUE(s.target);
    EXPECT_EQ(s.target->name(), "C");
    // Ties two ways of referring together: the target was reached by the path "B/C" and the buddy
    // by the id "#b", and the parent of the first must be the object that holds the second.
    EXPECT_EQ(s.target->parent(), &s.buddy->object());
    EXPECT_FALSE(s.buddy->enabled());
    // The null element keeps its place as an empty reference instead of being dropped, so later
    // elements would not shift.
    ASSERT_EQ(s.path.size(), 3u);
    EXPECT_EQ(s.path[0].get(), a);
    EXPECT_EQ(s.path[1].get(), &s.buddy->object());
    EXPECT_FALSE(s.path[2]);
    EXPECT_EQ(s.numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_NE(s.spawn, nullptr);
    EXPECT_EQ(s.spawn->name(), "Crate");

    // The first call names its component, while the second gives only the object and relies on the
    // operation's name to find one. The receiving object is inactive and its component disabled,
    // yet both calls arrive: 4 + 1 = 5.
    s.onClick.invoke();
    EXPECT_EQ(s.buddy->added, 5) << "Add(4), then Ping";

    auto& d = *engine.find("D")->get<Sink>();
    EXPECT_FLOAT_EQ(d.tint.b, 1);
    // Three numbers give a colour without alpha, which is then opaque.
    EXPECT_FLOAT_EQ(d.tint.a, 1);
    // A mask given as a number is taken as the bits themselves, so 5 means layers 0 and 2, not
    // layer 5.
    EXPECT_EQ(d.mask.bits, 5u);
    EXPECT_EQ(d.weapon, Weapon::pickAxe);
}

TEST_F(Documents, AComponentReferenceMayNameWhichComponent) {
    // Plain stands before Sink on Q so that the two forms of reference give different answers.
    // With the order reversed, a loader that ignored the component's name would still pass.
    load(R"({"objects": [
        {"name": "Q", "components": [{"type": "Plain"}, {"type": "Sink"}]},
        {"name": "A", "components": [{"type": "Sink", "fields": {"any": {"object": "Q", "component": "Sink"}}}]},
        {"name": "B", "components": [{"type": "Sink", "fields": {"any": "Q"}}]}
    ]})");
    SceneObject* q = engine.find("Q");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(engine.find("A")->get<Sink>()->any.get(), q->get<Sink>()) << "the named one, though not the first";
    EXPECT_EQ(engine.find("B")->get<Sink>()->any.get(), q->get<Plain>()) << "without a name: the first";
}

TEST_F(Documents, TemplateIncludesWithOverridesKeepTheirOwnReferences) {
    // The first include changes the name, position and two fields and adds a component and a
    // child, while the second changes only its name. Comparing the two shows that changes to one
    // copy do not leak into the other.
    load(R"({"objects": [
        {"template": "Crate", "id": "a", "name": "CrateA", "position": [5, 0],
         "override": {"Sink": {"count": 5, "buddy": "#b"}},
         "components": [{"type": "Plain"}],
         "children": [{"name": "Sticker"}]},
        {"template": "Crate", "id": "b", "name": "CrateB"},
        {"name": "Pointer", "components": [{"type": "Sink", "fields": {"target": "CrateA/Lid", "buddy": "#a"}}]}
    ]})");
    SceneObject* a = engine.find("CrateA");
    SceneObject* b = engine.find("CrateB");
    ASSERT_TRUE(a && b);
    auto& sa = *a->get<Sink>();
    auto& sb = *b->get<Sink>();
    EXPECT_EQ(sa.count, 5) << "overridden";
    EXPECT_EQ(sa.label, "crate") << "the template's value where nothing overrides it";
    // The second copy keeps the template's count of 1 although the first one set 5, so an override
    // acts on the copy and not on the shared template.
    EXPECT_EQ(sb.count, 1);
    EXPECT_EQ(a->tag(), "Crate");
    EXPECT_EQ(sa.buddy.get(), &sb) << "an override's reference is read in the scene's terms";
    // Components and children listed beside an include are added to those of the template. The
    // Sink and the Lid are still there, as the checks around this one rely on them.
    EXPECT_NE(a->get<Plain>(), nullptr);
    EXPECT_NE(a->child("Sticker"), nullptr);
    // position() is the place in the world: the child's own (0, 1) plus the root's overridden (5,
    // 0).
    EXPECT_EQ(a->child("Lid")->position(), (Vec3{5, 1, 0}));

    // Each copy's references point into that copy.
    for (SceneObject* crate : {a, b}) {
        // Both copies contain the id "lid" without counting as a duplicate, because an id inside a
        // template belongs to its copy. The same id twice in one document is an error.
        SceneObject* lid = crate->child("Lid");
        ASSERT_NE(lid, nullptr);
        EXPECT_EQ(crate->get<Sink>()->target.get(), lid);
        EXPECT_EQ(lid->get<Sink>()->target.get(), crate);
        EXPECT_EQ(lid->get<Sink>()->buddy.get(), lid->get<Sink>());
    }
    auto& pointer = *engine.find("Pointer")->get<Sink>();
    // A path in the scene can step into an included template, and it starts from the name given at
    // the include, not from the template's own name.
    EXPECT_EQ(pointer.target.get(), a->child("Lid"));
    // "#a" is the id set beside the include, so it stands for the root of that copy.
    EXPECT_EQ(pointer.buddy.get(), &sa);
}

TEST_F(Documents, ATemplateInstantiatesAsOftenAsAskedEachCopyOnItsOwn) {
    // Held in a local so that both instantiations and the comparison below work on the same loaded
    // template.
    auto crate = engine.assets().get<Template>("Crate");
    EXPECT_EQ(engine.assets().get<Template>("Crate"), crate) << "loaded once";
    SceneObject& one = engine.instantiate(*crate, Vec3{1, 0, 0});
    SceneObject& two = engine.instantiate(*crate, Vec3{2, 0, 0});
    EXPECT_EQ(one.get<Sink>()->target.get(), one.child("Lid"));
    EXPECT_EQ(two.get<Sink>()->target.get(), two.child("Lid"));
    // Taken before the removal, since the object is not to be used afterwards. It refers to a
    // component on the child, so it shows that removing a parent takes its children along.
    Ref<Sink> oneLid(one.child("Lid")->get<Sink>());
    engine.remove(one);
    // The reference reads as empty straight after the removal, without a frame having run in
    // between.
    EXPECT_FALSE(oneLid);
    // The second copy's inner references still lead to its own root, so nothing in it depended on
    // the copy that went.
    EXPECT_EQ(two.child("Lid")->get<Sink>()->target.get(), &two);
    EXPECT_THROW(engine.assets().get<Template>("../scenes/test"), LoadError);
}

// One row of the table. The name becomes part of a test name, so it must be unique and made of
// letters and digits. The message is compared as a whole, so rewording an error in the loader
// means changing its row here.
struct BrokenCase {
    const char* name;
    const char* scene;
    const char* message;
};

// A message gives the file, the place as a path of keys and zero-based indices, and the reason.
// For an error in a template, the innermost file comes first and each include follows. Text that
// is not JSON has no such path and gets a line and column counted from 1: the truncated file holds
// 25 characters, so its end is reported at 1:26. The large numbers are picked for what a careless
// conversion would make of them: 4294967297 is 2^32 + 1, which wraps to 1 and would pass for
// pickAxe.
const BrokenCase kBroken[] = {
    {"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/type: unknown component type "Nope")"},
    {"UnknownField", R"({"objects": [{"components": [{"type": "Sink", "fields": {"sped": 1}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/sped: Sink has no field "sped")"},
    {"TextForAWholeNumber", R"({"objects": [{"components": [{"type": "Sink", "fields": {"count": "3"}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/count: expected a whole number, got a text)"},
    {"FractionForAWholeNumber",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"count": 1.5}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/count: expected a whole number, got a number with a fraction)"},
    {"FlagForANumber", R"({"objects": [{"components": [{"type": "Sink", "fields": {"speed": true}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/speed: expected a number, got true/false)"},
    {"WrongElementInAnArray",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"numbers": [1, "two"]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/numbers/1: expected a whole number, got a text)"},
    {"ShortVector", R"({"objects": [{"position": [1]}]})",
     R"(assets/scenes/bad.json: /objects/0/position: expected 2 to 3 numbers, got 1)"},
    {"BadColour", R"({"objects": [{"components": [{"type": "Sink", "fields": {"tint": "red"}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/tint: expected a colour "#rrggbb" or "#rrggbbaa", got "red")"},
    {"UnknownEnumValue",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"weapon": "sword"}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/weapon: unknown value "sword")"},
    {"DanglingReference",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"target": "Nobody"}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/target: no object "Nobody" in this document)"},
    {"DanglingId", R"({"objects": [{"components": [{"type": "Sink", "fields": {"path": ["#ghost"]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/path/0: no object "#ghost" in this document)"},
    {"ReferenceToAnObjectWithoutTheComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "Sink", "fields": {"buddy": "B"}}]}, {"name": "B"}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/buddy: the object referred to has no component of the type this field needs)"},
    {"NamedComponentOfAnUnknownType",
     R"({"objects": [{"name": "A", "components": [{"type": "Sink", "fields": {"any": {"object": "A", "component": "Nope"}}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/any/component: unknown component type "Nope")"},
    {"NamedComponentTheObjectLacks",
     R"({"objects": [{"name": "A", "components": [{"type": "Sink", "fields": {"any": {"object": "B", "component": "Sink"}}}]}, {"name": "B", "components": [{"type": "Plain"}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/any/object: the object referred to has no Sink)"},
    {"UnknownOperationOfANamedComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "Sink", "fields": {
         "onClick": [{"object": "A", "component": "Sink", "operation": "Fly"}]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/onClick/0/component: Sink has no operation "Fly")"},
    {"UnknownOperationOnTheObject",
     R"({"objects": [{"name": "A", "components": [{"type": "Sink", "fields": {
         "onClick": [{"object": "A", "operation": "Fly"}]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/onClick/0/object: the object referred to has no component with the operation "Fly")"},
    {"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Lava"}]})",
     R"(assets/scenes/bad.json: /objects/0/layer: unknown layer "Lava")"},
    {"UnknownLayerInAMask",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"mask": ["Ground", "Sky"]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/mask/1: unknown layer "Sky")"},
    {"MisspeltObjectKey", R"({"objects": [{"nmae": "A"}]})",
     R"(assets/scenes/bad.json: /objects/0: unexpected key "nmae")"},
    {"NoObjectsArray", R"({"object": []})", R"(assets/scenes/bad.json: /: unexpected key "object")"},
    {"DuplicateId", R"({"objects": [{"id": "x"}, {"children": [{"id": "x"}]}]})",
     R"(assets/scenes/bad.json: /objects/1/children/0/id: the id "x" is given twice)"},
    {"JsonSyntaxError", "{\n \"objects\": [\n  {\"name\": \"x\"}\n  {\"name\": \"y\"}\n ]\n}",
     R"(assets/scenes/bad.json:4:3: not valid JSON (unexpected '{'; expected ']'))"},
    {"TruncatedFile", "{\"objects\": [{\"name\": \"x\"",
     R"(assets/scenes/bad.json:1:26: not valid JSON (unexpected end of input; expected '}'))"},
    {"UnknownTemplate", R"({"objects": [{"template": "Ghost"}]})",
     R"(assets/scenes/bad.json: /objects/0/template: unknown template "Ghost")"},
    {"TemplateNameOutsideTheTemplates", R"({"objects": [{"template": "../scenes/bad"}]})",
     R"(assets/scenes/bad.json: /objects/0/template: "../scenes/bad" is not a template name)"},
    {"TemplateIncludeCycle", R"({"objects": [{"template": "Loop1"}]})",
     R"(assets/templates/Loop2.json: /children/0/template (included from assets/templates/Loop1.json: /children/0/template) (included from assets/scenes/bad.json: /objects/0/template): template cycle: Loop1 -> Loop2 -> Loop1)"},
    {"TemplateIncludingItself", R"({"objects": [{"template": "Self"}]})",
     R"(assets/templates/Self.json: /template (included from assets/scenes/bad.json: /objects/0/template): template cycle: Self -> Self)"},
    {"ErrorInsideATemplate", R"({"objects": [{"template": "Wrong"}]})",
     R"(assets/templates/Wrong.json: /components/0/fields/count (included from assets/scenes/bad.json: /objects/0/template): expected a whole number, got a text)"},
    {"BrokenTemplateFile", R"({"objects": [{"template": "Broken"}]})",
     R"(assets/scenes/bad.json: /objects/0/template: assets/templates/Broken.json:1:13: not valid JSON (unexpected end of input; expected '}'))"},
    {"OverrideOfAComponentTheTemplateLacks",
     R"({"objects": [{"template": "Crate", "override": {"Plain": {}}}]})",
     R"(assets/scenes/bad.json: /objects/0/override/Plain: the template's root has no component "Plain")"},
    {"OverrideOfAnUnknownField",
     R"({"objects": [{"template": "Crate", "override": {"Sink": {"colour": 1}}}]})",
     R"(assets/scenes/bad.json: /objects/0/override/Sink/colour: Sink has no field "colour")"},
    // Hostile numbers: every one would otherwise reach the game as infinity or a wrapped value.
    {"FloatThatOverflowsToInfinity",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"speed": 1e45}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/speed: number out of range (not a finite float))"},
    {"VectorElementThatOverflows",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"place": [0, -1e39]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/place/1: number out of range (not a finite float))"},
    {"PositionThatOverflows", R"({"objects": [{"name": "A", "position": {"x": 3.5e38}}]})",
     R"(assets/scenes/bad.json: /objects/0/position/x: number out of range (not a finite float))"},
    {"CurveKeyThatOverflows",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"curve": [[0, 1e40]]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/curve/0/1: number out of range (not a finite float))"},
    {"EnumerationBeyondAnInt",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"weapon": 4294967297}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/weapon: number out of range for a 32-bit integer)"},
    {"MaskBeyond32Bits",
     R"({"objects": [{"components": [{"type": "Sink", "fields": {"mask": 4294967296}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/mask: a layer mask has 32 bits)"},
    {"CallArgumentBeyondAnInt",
     R"({"objects": [{"name": "A", "components": [{"type": "Sink", "fields": {"onClick": [{"object": "A", "operation": "Add", "arg": 18446744073709551615}]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/onClick/0/arg: number out of range for a 32-bit integer)"},
    {"CallArgumentThatOverflows",
     R"({"objects": [{"name": "A", "components": [{"type": "Sink", "fields": {"onClick": [{"object": "A", "operation": "Add", "arg": 1e39}]}}]}]})",
     R"(assets/scenes/bad.json: /objects/0/components/0/fields/onClick/0/arg: number out of range (not a finite float))"},
    {"NumberBeyondADouble",
     "{\"objects\": [{\"components\": [{\"type\": \"Sink\",\n \"fields\": {\"speed\": 1e309}}]}]}",
     R"(assets/scenes/bad.json:2:22: not valid JSON (number overflow parsing '1e309'))"},
};

// Takes the parameter through WithParamInterface because Documents already derives from Test.
// TestWithParam would bring in a second Test base and make the class ambiguous.
class BrokenFiles : public Documents, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFiles, GetAMessageNamingFileAndPlace) {
    // These are written for every row, though few rows use them. That does no harm, as the faults
    // in them surface only when a scene includes them. The loop needs two files to test a cycle
    // that no single file shows, and the next template covers the one-file case.
    project.templ("Loop1", R"({"name": "L1", "children": [{"template": "Loop2"}]})");
    project.templ("Loop2", R"({"name": "L2", "children": [{"template": "Loop1"}]})");
    project.templ("Self", R"({"template": "Self"})");
    project.templ("Wrong", R"({"name": "W", "components": [{"type": "Sink", "fields": {"count": "x"}}]})");
    project.templ("Broken", R"({"name": "B")");
    // Has to load before the broken file, so that there is a running scene whose survival can be
    // checked at the end.
    engine.loadSceneFile(project.scene("good", R"({"objects": [{"name": "Survivor"}]})"));

    auto file = project.scene("bad", GetParam().scene);
    try {
        engine.loadSceneFile(file);
        // Ends the test function here, so the check on the surviving object is skipped when the
        // load wrongly succeeds. An exception of another type is not caught below and fails the
        // test as well.
        FAIL() << "loaded a broken file";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    // find() passes over inactive objects, so this also shows that the object was not switched off
    // by the failed load.
    EXPECT_NE(engine.find("Survivor"), nullptr) << "a broken file leaves the running scene as it was";
}

// The reader walks object trees recursively: nesting is capped before it can exhaust the stack,
// in one file and through templates that include templates.
TEST_F(Documents, DeepNestingIsALoadErrorNotACrash) {
    // Builds 100000 objects, each inside the last one's "children". Every bracket is closed again,
    // so the text is valid JSON and depth is the only reason to refuse it.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    try {
        engine.loadSceneFile(project.scene("deep", R"({"objects": [)" + deep + "]}"));
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        // Each object adds two levels, a brace and a bracket, in 14 characters. The outer
        // "objects" part takes 13 characters and two levels, so 63 objects bring the depth to 2 +
        // 126 = 128. The next brace is one too many, and it stands in column 13 + 882 + 1 = 896.
        EXPECT_EQ(std::string(e.what()), "assets/scenes/deep.json:1:" + std::to_string(13 + 14 * 63 + 1) +
                                             ": nested more than 128 levels deep");
    }

    // Each file is only a few brackets deep, so the limit on JSON nesting does not come into play,
    // and the names all differ, so there is no cycle to report. Only a count of objects carried
    // across includes can stop this: the chain of 81 templates passes the limit of 64.
    for (int i = 0; i < 80; ++i)
        project.templ("Chain" + std::to_string(i), R"({"name": "C", "children": [{"template": "Chain)" +
                                                       std::to_string(i + 1) + R"("}]})");
    project.templ("Chain80", R"({"name": "End"})");
    try {
        engine.loadSceneFile(project.scene("chain", R"({"objects": [{"template": "Chain0"}]})"));
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        // Looks for the reason alone, since an error inside templates also lists the includes that
        // led to it, and here that list is long.
        EXPECT_NE(std::string(e.what()).find("objects nested more than 64 levels deep"), std::string::npos)
            << e.what();
    }
}

// Turns each row into a test of its own, named after the row, so that one can be run or fail by
// itself.
INSTANTIATE_TEST_SUITE_P(Table, BrokenFiles, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneOrder, BrokenListsAreRefusedWithTheirPlace) {
    // The rows without an "index" are refused for other reasons, so leaving it out is allowed.
    // When given, it must equal the entry's position counted from 0, which is why 1 on the first
    // entry is an error.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"scenes": [{"name": "A", "file": "A.json"}, {"name": "A", "file": "B.json"}]})",
         R"(assets/scenes/build.json: /scenes/1/name: scene "A" is listed twice)"},
        {R"({"scenes": [{"index": 1, "name": "A", "file": "A.json"}]})",
         R"(assets/scenes/build.json: /scenes/0/index: scenes are listed in index order; expected 0)"},
        {R"({"scenes": [{"name": "A", "file": "../secret.json"}]})",
         R"(assets/scenes/build.json: /scenes/0/file: a scene file must lie inside assets/scenes)"},
        {R"({"scenes": [{"name": "A"}]})",
         R"(assets/scenes/build.json: /scenes/0: a scene needs a "name" and a "file")"},
    };
    for (auto& c : cases) {
        // A fresh project for each row, so that no list is left over from the row before.
        test::MiniProject project;
        // Must come before the engine is made, because the constructor reads this list. The stream
        // is a temporary, destroyed at the end of the statement, so the text is flushed and the
        // file closed by the time it is read.
        std::ofstream(project.assets() / "scenes" / "build.json") << c.text;
        try {
            Engine engine{project.config()};
            // Records the failure without leaving the function, so the remaining rows are still
            // tried.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const LoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace booster
