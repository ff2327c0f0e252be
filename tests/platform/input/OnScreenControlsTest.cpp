// The on-screen joystick and buttons, driven by pointers through the real frame loop. Their
// sources live with the interface and the game; they need only the core and the input folder,
// so they are compiled in here.
#include "../../../src/platform/ui/Joystick.cpp"     // NOLINT(bugprone-suspicious-include)
#include "../../../src/player/Button_Behaviour.cpp"  // NOLINT(bugprone-suspicious-include)

#include <gtest/gtest.h>

#include <map>

#include "InputRig.h"
#include "platform/input/ScreenPlacement.h"
#include "player/Input_Master.h"

namespace booster {
namespace {

using test::InputRig;
using K = InputEvent::Kind;

// Rectangles by object, as the interface layer would report them.
class FakePlacement : public ScreenPlacement {
  public:
    std::map<const SceneObject*, ScreenRect> rects;
    std::optional<ScreenRect> screenRect(const SceneObject& o) const override {
        auto it = rects.find(&o);
        if (it == rects.end() || !o.activeInHierarchy()) return std::nullopt;
        return it->second;
    }
};

struct SnapCase {
    float x, y;  // the stick before snapping
    float h, v;  // Horizontal(), Vertical() with both snap options set
};

TEST(JoystickSnap, Table) {
    const SnapCase cases[] = {
        {0, 0, 0, 0},     // rest stays rest
        {0.3f, 0, 1, 0},  // one axis only: its sign
        {-0.05f, 0, -1, 0},    {0, -0.6f, 0, -1},
        {0.1f, 0.9f, 0, 1},     // 6° from straight up: horizontal dropped
        {-0.1f, -0.9f, 0, -1},  // 6° from straight down
        {0.9f, 0.1f, 1, 0},     // 6° from the horizontal: vertical dropped
        {-0.9f, -0.3f, -1, 0},  // 18°
        {0.5f, 0.5f, 1, 1},     // 45°: both signs
        {-0.35f, 0.7f, -1, 1},  // 26.6° from up: outside 22.5°
        {0.7f, -0.35f, 1, -1},  // 26.6° from the horizontal
        {0.3f, 0.8f, 0, 1},     // 20.6° from up: inside the band
        {0.35f, 0.8f, 1, 1},    // 23.6° from up: just outside
        {0.8f, 0.3f, 1, 0},     // 20.6° from the horizontal
        {0.8f, 0.35f, 1, 1},    // 23.6° from the horizontal
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Joystick::snap(c.x, c.y, true), c.h) << c.x << "," << c.y;
        EXPECT_EQ(Joystick::snap(c.y, c.x, false), c.v) << c.x << "," << c.y;
    }
}

TEST(JoystickOffset, DeadZoneRangeAxesAndScreenY) {
    const Joystick::ScreenCircle base{{100, 100}, 50};
    auto off = [&](Vec2 p, float dz = 0, AxisOptions a = AxisOptions::Both) {
        return Joystick::offsetFor(p, base, dz, a);
    };
    EXPECT_EQ(off({125, 100}), (Vec2{0.5f, 0}));
    EXPECT_EQ(off({100, 75}), (Vec2{0, 0.5f}));  // up on the screen is +y
    EXPECT_EQ(off({300, 100}), (Vec2{1, 0}));    // beyond the rim: clamped to length 1
    EXPECT_EQ(off({105, 100}, 0.2f), (Vec2{0, 0}));
    EXPECT_EQ(off({125, 100}, 0.2f), (Vec2{0.5f, 0}));
    EXPECT_EQ(off({125, 75}, 0, AxisOptions::Horizontal), (Vec2{0.5f, 0}));
    EXPECT_EQ(off({125, 75}, 0, AxisOptions::Vertical), (Vec2{0, 0.5f}));
}

struct JoystickScene : ::testing::Test {
    InputRig rig;
    FakePlacement placement;
    SceneObject* root = nullptr;
    SceneObject* base = nullptr;
    SceneObject* knob = nullptr;
    Joystick* stick = nullptr;

    void SetUp() override {
        registerJoystickTypes(rig.engine.types());
        rig.input.setScreenPlacement(&placement);
        root = &rig.engine.createObject("Fixed_Joystick");
        base = &rig.engine.createObject("Background", root);
        knob = &rig.engine.createObject("Handle", base);
        stick = &root->add<Joystick>();
        stick->background = Ref<SceneObject>(base);
        stick->handle = Ref<SceneObject>(knob);
        stick->handleRange = 0.5f;
        placement.rects[base] = {{50, 350}, {150, 450}};  // centre (100, 400), radius 50
    }
    void touch(K kind, float x, float y, int id = 1) { rig.input.queue(InputRig::pointer(id, kind, x, y)); }
};

TEST_F(JoystickScene, FollowsTheFingerThatPressedTheBaseAndReturnsOnRelease) {
    touch(K::PointerDown, 100, 400);
    rig.frame();
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));

    touch(K::PointerMove, 130, 360);                                  // right 30 and up 40 pixels
    rig.input.queue(InputRig::pointer(2, K::PointerDown, 600, 100));  // another finger elsewhere
    rig.frame();
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);
    EXPECT_NEAR(knob->localPosition().x, 0.6f * 50 * 0.5f, 1e-4f);  // handle range: half a radius
    EXPECT_NEAR(knob->localPosition().y, 0.8f * 50 * 0.5f, 1e-4f);

    touch(K::PointerMove, 400, 400);  // far outside: full right, and still held
    rig.frame();
    EXPECT_EQ(stick->Direction(), (Vec2{1, 0}));

    stick->snapX = stick->snapY = true;
    touch(K::PointerMove, 140, 370);  // 53° from up: both signs
    rig.frame();
    EXPECT_EQ(stick->Direction(), (Vec2{1, 1}));

    touch(K::PointerUp, 140, 370);
    rig.frame();
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
    EXPECT_EQ(knob->localPosition().x, 0);
}

TEST_F(JoystickScene, AFingerLandingAsTheHoldingOneLiftsTakesTheStick) {
    touch(K::PointerDown, 100, 400, 1);
    rig.frame();
    touch(K::PointerUp, 100, 400, 1);
    touch(K::PointerDown, 150, 400, 2);  // the other thumb, in the same frame
    rig.frame();
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(stick->Horizontal(), 1);
    rig.frame();
    EXPECT_EQ(stick->Horizontal(), 1);
}

TEST_F(JoystickScene, APressOutsideTheBaseDoesNotTakeIt) {
    touch(K::PointerDown, 300, 400);
    rig.frame();
    touch(K::PointerMove, 100, 400);  // sliding onto it is not a press on it
    rig.frame();
    touch(K::PointerMove, 140, 400);
    rig.frame();
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->Horizontal(), 0);
}

// The player adds the joystick's horizontal value to the "Movement" action's x, so a finger on
// the joystick must leave the keys working in the same frame: both right is twice the push,
// opposite pushes cancel.
struct BothAtOnceCase {
    const char* name;
    float fingerX;  // on the base, centre 100
    Key key;
    float sum;
};

TEST_F(JoystickScene, AFingerOnTheJoystickAndAKeyAtOnceAddUp) {
    const BothAtOnceCase cases[] = {
        {"both right", 150, Key::RightArrow, 2},
        {"both left", 50, Key::A, -2},
        {"joystick right, key left", 150, Key::LeftArrow, 0},
        {"joystick left, key right", 50, Key::D, 0},
        {"half a push and a key", 125, Key::D, 1.5f},
    };
    Input_Master controls(rig.input);
    InputAction& movement = controls.Player().Movement();
    movement.Enable();
    for (const auto& c : cases) {
        touch(K::PointerDown, c.fingerX, 400);
        rig.input.queue(InputRig::key(c.key, true));
        rig.frame();
        EXPECT_TRUE(stick->held()) << c.name;
        EXPECT_NEAR(stick->Horizontal() + movement.readVector2().x, c.sum, 1e-5f) << c.name;
        touch(K::PointerUp, c.fingerX, 400);
        rig.input.queue(InputRig::key(c.key, false));
        rig.frame();
        EXPECT_EQ(stick->Horizontal() + movement.readVector2().x, 0) << c.name;
    }
}

// Counts the calls its operations get, as the player's A button operations would.
struct Probe : Component {
    int downs = 0, ups = 0;
    void Down() { ++downs; }
    void Up() { ++ups; }
    static void describe(TypeBuilder<Probe>& t) {
        t.operation("Down", &Probe::Down).operation("Up", &Probe::Up);
    }
};

struct ButtonScene : ::testing::Test {
    InputRig rig;
    FakePlacement placement;
    Probe* probe = nullptr;
    SceneObject* button = nullptr;
    Button_Behaviour* behaviour = nullptr;

    void SetUp() override {
        registerButtonBehaviourType(rig.engine.types());
        rig.engine.types().add<Probe>("Probe");
        rig.input.setScreenPlacement(&placement);
        auto& player = rig.engine.createObject("Player");
        probe = &player.add<Probe>();
        button = &rig.engine.createObject("A_Button");
        behaviour = &button->add<Button_Behaviour>();
        behaviour->buttonDownEvent.calls.push_back({Ref<SceneObject>(&player), "", "Down", {}});
        behaviour->buttonUpEvent.calls.push_back({Ref<SceneObject>(&player), "", "Up", {}});
        placement.rects[button] = {{0, 0}, {100, 100}};
    }
    void pointer(int id, K kind, float x = 50, float y = 50) {
        rig.input.queue(InputRig::pointer(id, kind, x, y));
    }
};

TEST_F(ButtonScene, AHeldFingerActsLikeAKey) {
    pointer(1, K::PointerDown);
    rig.frame();
    EXPECT_EQ(probe->downs, 1);
    rig.frame();
    rig.frame();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 0);
    pointer(1, K::PointerUp, 500, 500);  // lifting off the button still lets go
    rig.frame();
    EXPECT_EQ(probe->ups, 1);
}

TEST_F(ButtonScene, TwoFingersAreOnePress) {
    pointer(1, K::PointerDown);
    rig.frame();
    pointer(2, K::PointerDown, 60, 60);
    rig.frame();
    pointer(1, K::PointerUp);
    rig.frame();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 0);
    pointer(2, K::PointerUp);
    rig.frame();
    EXPECT_EQ(probe->ups, 1);
}

TEST_F(ButtonScene, PressesElsewhereAndHiddenButtonsDoNothing) {
    pointer(1, K::PointerDown, 150, 50);
    rig.frame();
    pointer(1, K::PointerMove, 50, 50);
    rig.frame();
    EXPECT_EQ(probe->downs, 0);

    button->setActive(false);
    pointer(2, K::PointerDown);
    rig.frame();
    EXPECT_EQ(probe->downs, 0);
}

TEST_F(ButtonScene, AButtonHiddenWhileHeldLetsGo) {
    pointer(1, K::PointerDown);
    rig.frame();
    button->setActive(false);
    EXPECT_EQ(probe->ups, 1);
    pointer(1, K::PointerUp);
    rig.frame();
    EXPECT_EQ(probe->ups, 1);
}

TEST_F(ButtonScene, ATapWithinOneFrameStillGoesDownAndUp) {
    pointer(1, K::PointerDown);
    pointer(1, K::PointerUp);
    rig.frame();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
}

}  // namespace
}  // namespace booster
