// The interface tells the input folder's self-reading controls (the joystick, the on-screen
// buttons) where they are and whether a press reaches them.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Joystick.h"

namespace booster {
namespace {

TEST(Placement, ScreenRectangleOfLaidOutObjectsOnly) {
    test::UiWorld w(200, 100);
    w.load(test::canvas(test::element("Pad", 10, 20, 40, 30, R"({"type": "Image"})")) +
           R"(, {"name": "World"})");
    ASSERT_EQ(w.input->screenPlacement(), w.ui);
    const auto r = w.ui->screenRect(w.obj("Pad"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->min, (Vec2{10, 20}));
    EXPECT_EQ(r->max, (Vec2{50, 50}));
    EXPECT_FALSE(w.ui->screenRect(w.obj("World")).has_value());
    w.obj("Pad").setActive(false);
    w.frame();
    EXPECT_FALSE(w.ui->screenRect(w.obj("Pad")).has_value());
}

TEST(Placement, JoystickFollowsAFingerPressedOnItsBaseUnlessAControlCoversIt) {
    test::UiWorld w(200, 100);
    registerJoystickTypes(w.engine.types());
    // The base is 40 wide (radius 20) at the bottom-left; a button covers a corner of it.
    w.load(test::canvas(test::element("Fixed_Joystick", 0, 60, 40, 40,
                                      R"({"type": "Image"}, {"type": "Joystick"})",
                                      test::element("Knob", 15, 15, 10, 10, R"({"type": "Image"})")) +
                        ", " + test::button("Jump", 30, 60, 10, 10)));
    Joystick* stick = w.obj("Fixed_Joystick").get<Joystick>();
    w.press(1, 20, 80);  // on the knob, a child of the base: the base takes it
    ASSERT_TRUE(stick->held());
    w.move(1, 40, 80);
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-4);
    w.release(1, 40, 80);
    EXPECT_FALSE(stick->held());

    w.press(2, 35, 65);  // on the button drawn over the base
    EXPECT_FALSE(stick->held());
    w.release(2, 35, 65);
    EXPECT_EQ(w.log().calls, (std::vector<std::string>{"press:Jump", "release:Jump", "click:Jump"}));
}

}  // namespace
}  // namespace booster
