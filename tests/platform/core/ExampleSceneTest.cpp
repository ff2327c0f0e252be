// The example level of docs/scene-format.md, kept as a fixture so that the document stays true.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/Support.h"

namespace booster {
namespace {

class Mover : public Component {
  public:
    float speed = 0;
    LayerMask groundMask{};
    static void describe(TypeBuilder<Mover>& t) {
        t.field("speed", &Mover::speed).field("groundMask", &Mover::groundMask);
    }
};

// Both crates in the scene carry this type with different values, so a load that mixed up their
// fields would show in the checks on hitPoints and lid.
class Crate_Box : public Component {
  public:
    int hitPoints = 0;
    Ref<SceneObject> lid;
    Color tint{};
    // There is no floor: enough damage takes hitPoints below zero.
    void Hit(int damage) { hitPoints -= damage; }
    static void describe(TypeBuilder<Crate_Box>& t) {
        t.field("hitPoints", &Crate_Box::hitPoints)
            .field("lid", &Crate_Box::lid)
            .field("tint", &Crate_Box::tint)
            .operation("Hit", &Crate_Box::Hit);
    }
};

class Door : public Component {
  public:
    Ref<SceneObject> target;
    float openAngle = 0;
    // Switches on the object the door itself sits on, not `target`. It has to work while that
    // object is inactive, because that is how the door begins.
    void Open() { object().setActive(true); }
    static void describe(TypeBuilder<Door>& t) {
        t.field("target", &Door::target).field("openAngle", &Door::openAngle).operation("Open", &Door::Open);
    }
};

class Push_Button : public Component {
  public:
    EventList onClick;
    static void describe(TypeBuilder<Push_Button>& t) { t.field("onClick", &Push_Button::onClick); }
};

TEST(ExampleScene, LoadsAsTheFormatDocumentSays) {
    Engine engine{EngineConfig{test::fixturesDir() / "core" / "assets", 1, true}};
    // The types are registered before the load, so that the components named in the scene can be
    // built from them.
    engine.types().add<Mover>("Mover");
    engine.types().add<Crate_Box>("Crate_Box");
    engine.types().add<Door>("Door");
    engine.types().add<Push_Button>("Push_Button");
    engine.loadSceneNow("Example_Level");
    EXPECT_EQ(engine.activeSceneIndex(), 0);

    SceneObject* player = engine.find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->layer(), engine.layers().index("Player"));
    // Bit n of the mask stands for layer index n, so layers 2 and 3 give 4 | 8 = 12.
    EXPECT_EQ(player->get<Mover>()->groundMask.bits, (1u << 2) | (1u << 3));
    EXPECT_EQ(engine.find("Ground")->parent(), engine.find("World"));

    auto* crate1 = engine.find("Crate_1")->get<Crate_Box>();
    auto* crate2 = engine.find("Crate_2")->get<Crate_Box>();
    EXPECT_EQ(crate1->hitPoints, 3);
    EXPECT_EQ(crate2->hitPoints, 1);
    // Both crates have a child called "Lid", so the expected one is looked up under Crate_1 and
    // not by a scene-wide find.
    EXPECT_EQ(crate1->lid.get(), engine.find("Crate_1")->child("Lid"));
    EXPECT_EQ(crate1->object().tag(), "Breakable");
    EXPECT_EQ(engine.find("Crate_2")->child("Lid")->position(), (Vec3{5, 0.5f, 0}));

    // find() passes over inactive objects, so null here and a result after the click together show
    // that the click switched the door on.
    EXPECT_EQ(engine.find("Door"), nullptr) << "starts switched off";
    // The listeners come from the loaded scene. One click has to open the door and also take
    // crate1 from 3 hit points to 1.
    engine.find("Button")->get<Push_Button>()->onClick.invoke();
    SceneObject* door = engine.find("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->get<Door>()->target.get(), player);
    EXPECT_EQ(crate1->hitPoints, 1);
}

}  // namespace
}  // namespace booster
