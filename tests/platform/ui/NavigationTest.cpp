#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"

namespace booster {
namespace {

using Calls = std::vector<std::string>;

// A 2×2 grid of buttons: TL TR / BL BR.
std::string grid() {
    return test::canvas(test::button("TL", 10, 10, 40, 20) + ", " + test::button("TR", 110, 10, 40, 20) +
                        ", " + test::button("BL", 10, 60, 40, 20) + ", " +
                        test::button("BR", 110, 60, 40, 20));
}

std::string selectedName(test::UiWorld& w) {
    SceneObject* s = w.ui->selected();
    return s ? s->name() : "none";
}

struct NavCase {
    const char* what;
    std::vector<Key> keys;
    const char* expect;
};

class Arrows : public ::testing::TestWithParam<NavCase> {};

TEST_P(Arrows, MoveTheSelectionByPosition) {
    test::UiWorld w;
    w.load(grid());
    w.ui->setSelected(&w.obj("TL"));
    for (Key k : GetParam().keys) w.tap(k);
    EXPECT_EQ(selectedName(w), GetParam().expect);
    EXPECT_TRUE(w.log().calls.empty());  // moving clicks nothing
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, Arrows,
    ::testing::Values(
        NavCase{"right", {Key::RightArrow}, "TR"}, NavCase{"down", {Key::DownArrow}, "BL"},
        NavCase{"around_the_square", {Key::RightArrow, Key::DownArrow, Key::LeftArrow, Key::UpArrow}, "TL"},
        NavCase{"stops_at_the_edge", {Key::RightArrow, Key::RightArrow, Key::UpArrow}, "TR"},
        NavCase{"tab_in_reading_order", {Key::Tab, Key::Tab}, "BL"},
        NavCase{"tab_wraps", {Key::Tab, Key::Tab, Key::Tab, Key::Tab}, "TL"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Navigation, SubmitClicksTheSelectedButton) {
    test::UiWorld w;
    w.load(grid());
    w.ui->setSelected(&w.obj("TL"));
    w.tap(Key::RightArrow);
    w.tap(Key::DownArrow);
    w.tap(Key::Enter);
    EXPECT_EQ(w.log().calls, (Calls{"click:BR"}));  // a submit is a click only
    w.tap(Key::Space);
    w.tapPad(GamepadButton::South);
    EXPECT_EQ(w.log().calls, (Calls{"click:BR", "click:BR", "click:BR"}));
}

TEST(Navigation, ShiftTabStepsBackAndArrowsAloneSelectNothing) {
    test::UiWorld w;
    w.load(grid());
    ASSERT_EQ(w.ui->selected(), nullptr);
    w.tap(Key::Enter);  // nothing selected: nothing happens
    EXPECT_TRUE(w.log().calls.empty());
    // In a level the arrows walk the player and Space jumps: neither may reach a control on the
    // screen (the health refill button) unless something was selected on purpose.
    w.tap(Key::DownArrow);
    w.tap(Key::Space);
    EXPECT_EQ(w.ui->selected(), nullptr);
    EXPECT_TRUE(w.log().calls.empty());
    w.tap(Key::Tab);
    EXPECT_EQ(selectedName(w), "TL");
    InputEvent shift;
    shift.kind = InputEvent::Kind::KeyDown;
    shift.key = Key::LeftShift;
    w.queue(shift);
    w.tap(Key::Tab);
    EXPECT_EQ(selectedName(w), "BR");
    shift.kind = InputEvent::Kind::KeyUp;
    w.queue(shift);
    w.tap(Key::Tab);
    EXPECT_EQ(selectedName(w), "TL");
}

TEST(Navigation, APointerOnlyButtonIsNeverSelectedByKeys) {
    test::UiWorld w;
    w.load(test::canvas(test::button("A", 0, 10, 20, 20) + ", " +
                        test::button("Pause", 40, 10, 20, 20, R"("navigable": false)")));
    w.ui->setSelected(&w.obj("A"));
    w.tap(Key::RightArrow);
    EXPECT_EQ(selectedName(w), "A") << "navigation skips it";
    // Selected by hand (a pointer press does that), it still takes no submit: Space is the jump.
    w.ui->setSelected(&w.obj("Pause"));
    w.tap(Key::Space);
    EXPECT_TRUE(w.log().calls.empty());
}

TEST(Navigation, SkipsHiddenAndDisabledButtons) {
    test::UiWorld w;
    w.load(test::canvas(test::button("A", 0, 10, 20, 20) + ", " +
                        test::button("B", 40, 10, 20, 20, R"("interactable": false)") + ", " +
                        test::element("Panel", 0, 0, 200, 100, "", test::button("C", 80, 10, 20, 20)) + ", " +
                        test::button("D", 120, 10, 20, 20)));
    w.ui->setSelected(&w.obj("A"));
    w.tap(Key::RightArrow);
    EXPECT_EQ(selectedName(w), "C");
    w.obj("Panel").setActive(false);
    w.ui->setSelected(&w.obj("A"));
    w.tap(Key::RightArrow);
    EXPECT_EQ(selectedName(w), "D");
    // A selection that was hidden is no selection: submit does nothing, a move starts afresh.
    w.obj("Panel").setActive(true);
    w.ui->setSelected(&w.obj("C"));
    w.obj("Panel").setActive(false);
    w.tap(Key::Enter);
    EXPECT_TRUE(w.log().calls.empty());
    w.tap(Key::LeftArrow);
    EXPECT_EQ(selectedName(w), "A");
}

TEST(Navigation, GamepadDpadAndHeldStickRepeat) {
    test::UiWorld w;
    w.load(test::canvas(test::button("A", 0, 10, 20, 20) + ", " + test::button("B", 40, 10, 20, 20) + ", " +
                        test::button("C", 80, 10, 20, 20) + ", " + test::button("D", 120, 10, 20, 20)));
    InputEvent e;
    e.kind = InputEvent::Kind::PadConnect;
    e.pad = 1;
    w.queue(e);
    w.ui->setSelected(&w.obj("A"));
    w.tapPad(GamepadButton::DpadRight);
    EXPECT_EQ(selectedName(w), "B");

    e.kind = InputEvent::Kind::PadStick;
    e.stick = Stick::Left;
    e.x = 0.9f;
    e.y = 0.1f;
    w.queue(e);
    w.frame();
    EXPECT_EQ(selectedName(w), "C");  // pushed over: one step at once
    test::runSeconds(w.engine, 0.3);
    EXPECT_EQ(selectedName(w), "C");  // not yet repeating
    test::runSeconds(w.engine, 0.2);
    EXPECT_EQ(selectedName(w), "D");
    e.x = 0;
    e.y = 0;
    w.queue(e);
    w.frame();
    e.x = -0.8f;  // let go and pushed the other way
    w.queue(e);
    w.frame();
    EXPECT_EQ(selectedName(w), "C");
}

TEST(Navigation, SelectedButtonShowsHighlighted) {
    test::UiWorld w;
    w.load(test::canvas(
        test::button("A", 0, 0, 50, 50, R"("normalColor": [1, 0, 0, 1], "highlightedColor": [0, 0, 1, 1])")));
    EXPECT_GT(w.pixel(10, 10).r, 0.9f);
    w.ui->setSelected(&w.obj("A"));
    w.frame();
    EXPECT_GT(w.pixel(10, 10).b, 0.9f);
    EXPECT_TRUE(w.obj("A").get<Button>()->highlighted());
}

// The mouse coming onto a control selects it, and the keys move on from there: one row is lit at
// a time, never the one under a resting mouse and the one the keys chose.
TEST(Navigation, ThePointerSelectsWhatItComesOntoAndOneControlIsLitAtATime) {
    test::UiWorld w;
    w.load(test::canvas(test::button("A", 0, 0, 50, 50) + "," + test::button("B", 100, 0, 50, 50)));
    Button& a = *w.obj("A").get<Button>();
    Button& b = *w.obj("B").get<Button>();
    w.ui->setSelected(&w.obj("A"));
    w.frame();
    w.move(test::kMouse, 110, 10);
    EXPECT_EQ(selectedName(w), "B");
    EXPECT_TRUE(b.highlighted());
    EXPECT_FALSE(a.highlighted());

    w.tap(Key::LeftArrow);  // the mouse rests on B
    EXPECT_EQ(selectedName(w), "A");
    EXPECT_TRUE(a.highlighted());
    EXPECT_FALSE(b.highlighted()) << "only the selected row is lit";
    w.move(test::kMouse, 112, 12);  // still over B: it was not left, so nothing changes
    EXPECT_EQ(selectedName(w), "A");
}

}  // namespace
}  // namespace booster
