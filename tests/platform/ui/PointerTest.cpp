/*
 * Drives presses, moves and releases through the headless interface world and checks which button
 * or component hears them. Scenes are small JSON canvases; each pointer helper queues one event
 * and runs a frame, so an expectation sees the state after that frame. Buttons made by the fixture
 * write "press:", "release:" and "click:" entries to the shared "Log" object, and comparing that
 * list checks order as well as content. Two small components cover the other routes, operations
 * found by name and the handler interface for drags.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"

namespace booster {
namespace {

using Calls = std::vector<std::string>;

// A component that hears pointers by operation name, as game code outside the interface
// folder does.
class NamedListener : public Component {
  public:
    // One list for both operations, so a test can check the order in which the ups and downs of
    // several fingers arrive.
    std::vector<std::string> heard;
    void OnPointerDown(int id) { heard.push_back("down" + std::to_string(id)); }
    void OnPointerUp(int id) { heard.push_back("up" + std::to_string(id)); }
    static void describe(TypeBuilder<NamedListener>& t) {
        // The class does not derive from PointerHandler; these registered names are what lets a
        // press or release find its methods.
        t.operation("OnPointerDown", &NamedListener::OnPointerDown)
            .operation("OnPointerUp", &NamedListener::OnPointerUp);
    }
};

// A plain handler that follows drags (as the on-screen joystick does).
class Dragger : public Component, public PointerHandler {
  public:
    // Filled by drags alone, in canvas units rather than window pixels.
    std::vector<Vec2> drags;
    void onPointerDrag(const PointerEventData& e) override { drags.push_back(e.canvasPosition); }
};

// The button's click list names an object, a component and an operation. The entry has no
// argument, so it calls Bump, and the target is a separate object from the fixture's own "Log".
TEST(Pointer, ClickListCallsTheOperationByName) {
    test::UiWorld w;
    w.load(R"({"name": "Target", "components": [{"type": "CallLog"}]}, )" +
           test::canvas(test::element("Go", 10, 10, 40, 20,
                                      R"({"type": "Image"}, {"type": "Button", "fields": {"onClick": [
                                          {"object": "Target", "component": "CallLog", "operation": "Bump"}]}})")));
    w.press(test::kMouse, 20, 20);
    EXPECT_TRUE(w.obj("Target").get<test::CallLog>()->calls.empty());  // a click needs the release
    // Two pixels right and one down of the press, still inside the button (x 10 to 50, y 10 to
    // 30), so the small shift does not cost the click.
    w.release(test::kMouse, 22, 21);
    EXPECT_EQ(w.obj("Target").get<test::CallLog>()->calls, Calls{"bump"});
}

TEST(Pointer, TopmostOfOverlappingButtonsTakesThePress) {
    test::UiWorld w;
    // B is drawn after A and overlaps its right half.
    w.load(test::canvas(test::button("A", 10, 10, 60, 30) + ", " + test::button("B", 40, 10, 60, 30)));
    // A spans x 10 to 70 and B spans 40 to 100, so x = 50 lies in both and the later sibling must
    // win.
    w.press(1, 50, 20);
    w.release(1, 50, 20);
    EXPECT_EQ(w.log().calls, (Calls{"press:B", "release:B", "click:B"}));
    w.log().calls.clear();
    w.press(1, 20, 20);  // only A here
    w.release(1, 20, 20);
    EXPECT_EQ(w.log().calls, (Calls{"press:A", "release:A", "click:A"}));
}

// The canvas on top follows the sorting orders as they are now, not as they were last frame.
TEST(Pointer, ACanvasRaisedDuringPlayTakesThePressesFromTheNextFrame) {
    test::UiWorld w;
    // Both buttons fill the same rectangle. A's canvas comes first in the document, so only its
    // sorting order of 1 can put it above B's canvas, which keeps the default.
    w.load(test::canvas(test::button("A", 10, 10, 60, 30), R"("sortingOrder": 1)") + ", " +
           test::canvas(test::button("B", 10, 10, 60, 30)));
    w.press(1, 20, 20);
    w.release(1, 20, 20);
    EXPECT_EQ(w.log().calls, (Calls{"press:A", "release:A", "click:A"}));
    w.log().calls.clear();
    // Reached through B's parent because both canvas objects are called "Canvas" and a lookup by
    // name could not tell them apart.
    w.obj("B").parent()->get<Canvas>()->sortingOrder = 2;
    w.press(1, 20, 20);
    w.release(1, 20, 20);
    EXPECT_EQ(w.log().calls, (Calls{"press:B", "release:B", "click:B"}));
}

TEST(Pointer, ReleaseAwayFromTheButtonIsNoClick) {
    test::UiWorld w;
    w.load(test::canvas(test::button("A", 10, 10, 40, 20) + ", " + test::button("B", 100, 10, 40, 20)));
    w.press(1, 20, 20);
    // The pointer moves onto B while A still holds the press. The hold stays with A, which is why
    // A and not B hears the release.
    w.move(1, 110, 20);
    w.release(1, 110, 20);  // over B now: B hears nothing, A is let go without a click
    EXPECT_EQ(w.log().calls, (Calls{"press:A", "release:A"}));
}

TEST(Pointer, FingersHoldTheirOwnButtonsUntilTheyLift) {
    test::UiWorld w;
    w.load(test::canvas(test::button("A", 0, 0, 50, 50) + ", " + test::button("B", 100, 0, 50, 50)));
    Button* a = w.obj("A").get<Button>();
    w.press(1, 10, 10);
    // Ten frames without any pointer event: the press must last until the finger lifts, not for a
    // single frame.
    test::runFrames(w.engine, 10);
    EXPECT_TRUE(a->pressed());  // held like a key
    w.press(2, 110, 10);
    w.release(2, 110, 10);
    EXPECT_TRUE(a->pressed());
    // A button counts the fingers on it as one press. Finger 3 adds no "press:A", lifting finger 1
    // leaves A held, and only the lift of finger 3, the last one, gives "release:A" and "click:A".
    w.press(3, 20, 20);  // a second finger on A: still one press
    w.release(1, 10, 10);
    EXPECT_TRUE(a->pressed());
    w.release(3, 20, 20);
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(w.log().calls, (Calls{"press:A", "press:B", "release:B", "click:B", "release:A", "click:A"}));
}

TEST(Pointer, AGraphicOnTopBlocksButALabelDoesNot) {
    test::UiWorld w;
    // The button is 50 high. The caption covers y 0 to 20 and the image y 30 to 50, so y = 10
    // tests the text alone and y = 40 the image alone.
    w.load(
        test::canvas(test::button("A", 0, 0, 100, 50) + ", " +
                     test::element("Caption", 0, 0, 100, 20, R"({"type": "Text", "fields": {"text": "A"}})") +
                     ", " + test::element("Cover", 0, 30, 100, 20, R"({"type": "Image"})")));
    w.press(1, 10, 10);  // under the label
    w.release(1, 10, 10);
    EXPECT_EQ(w.log().calls, (Calls{"press:A", "release:A", "click:A"}));
    w.log().calls.clear();
    w.press(1, 10, 40);  // under the cover image
    w.release(1, 10, 40);
    EXPECT_TRUE(w.log().calls.empty());
}

TEST(Pointer, HiddenPanelsAreNotClickable) {
    test::UiWorld w;
    w.load(test::canvas(test::element("Panel", 0, 0, 200, 100, "", test::button("A", 10, 10, 40, 20))));
    // Only the parent is switched off; the button itself stays active, so the hit test has to
    // respect inactive ancestors.
    w.obj("Panel").setActive(false);
    w.press(1, 20, 20);
    w.release(1, 20, 20);
    EXPECT_TRUE(w.log().calls.empty());
    EXPECT_EQ(w.ui->hitTest({20, 20}), nullptr);
    w.obj("Panel").setActive(true);
    w.press(1, 20, 20);
    w.release(1, 20, 20);
    EXPECT_EQ(w.log().calls, (Calls{"press:A", "release:A", "click:A"}));
}

TEST(Pointer, ButtonHiddenWhileHeldLetsGoQuietly) {
    test::UiWorld w;
    w.load(test::canvas(test::element("Panel", 0, 0, 200, 100, "", test::button("A", 10, 10, 40, 20))));
    w.press(1, 20, 20);
    w.obj("Panel").setActive(false);
    // The held press is dropped during this frame, before the finger lifts. The later release then
    // finds nothing to let go, and showing the panel again must not bring the press back.
    w.frame();
    EXPECT_FALSE(w.obj("A").get<Button>()->pressed());
    w.release(1, 20, 20);
    w.obj("Panel").setActive(true);
    w.frame();
    // Neither a release nor a click is logged: hiding a held button runs none of its remaining
    // lists.
    EXPECT_EQ(w.log().calls, (Calls{"press:A"}));
    EXPECT_FALSE(w.obj("A").get<Button>()->pressed());
}

TEST(Pointer, NonInteractableButtonTakesNothing) {
    test::UiWorld w;
    w.load(test::canvas(test::button("A", 10, 10, 40, 20, R"("interactable": false)")));
    w.press(1, 20, 20);
    w.release(1, 20, 20);
    EXPECT_TRUE(w.log().calls.empty());
    w.obj("A").get<Button>()->setInteractable(true);
    w.press(1, 20, 20);
    w.release(1, 20, 20);
    // Press, release and click, one entry each, now that the button accepts input.
    EXPECT_EQ(w.log().calls.size(), 3u);
}

TEST(Pointer, NamedOperationsHearDownAndUpWithTheFingerId) {
    test::UiWorld w;
    // Must come before the load, because the scene names this type.
    w.engine.types().add<NamedListener>("NamedListener");
    w.load(
        test::canvas(test::element("Pad", 0, 0, 50, 50, R"({"type": "Image"}, {"type": "NamedListener"})")));
    auto& heard = w.obj("Pad").get<NamedListener>()->heard;
    w.press(4, 10, 10);
    w.press(5, 20, 20);
    // The pad covers 0 to 50 both ways, so (150, 80) is far outside, yet the up goes to the object
    // that took finger 4's press.
    w.release(4, 150, 80);  // lifted elsewhere: still the up of that finger
    w.release(5, 20, 20);
    EXPECT_EQ(heard, (Calls{"down4", "down5", "up4", "up5"}));
}

TEST(Pointer, DragsReportCanvasPositionsToTheHandlerThatWasPressed) {
    test::UiWorld w(200, 100);
    w.load(test::canvas(test::element("Stick", 0, 0, 50, 50, R"({"type": "Image"})"), R"("scaleFactor": 2)"));
    // Added straight to the object after loading, so the type needs no registration or scene
    // entry.
    auto& d = w.obj("Stick").add<Dragger>();
    w.press(1, 10, 90);
    w.move(1, 30, 80);
    w.move(1, 150, 10);  // far outside: the stick still follows
    ASSERT_EQ(d.drags.size(), 2u);
    // The window is 100 high and the scale is 2, so (30, 80) becomes 30 / 2 = 15 and (100 - 80) /
    // 2 = 10. In the same way (150, 10) becomes (75, 45). The press itself reports no drag, hence
    // two entries.
    EXPECT_EQ(d.drags[0], (Vec2{15, 10}));  // canvas units, y up
    EXPECT_EQ(d.drags[1], (Vec2{75, 45}));
}

TEST(Pointer, ButtonColoursFollowItsState) {
    test::UiWorld w;
    w.load(test::canvas(test::button("A", 0, 0, 50, 50,
                                     R"("normalColor": [1, 0, 0, 1], "pressedColor": [0, 1, 0, 1],
                                        "highlightedColor": [0, 0, 1, 1], "disabledColor": [0.5, 0.5, 0.5, 1])")));
    EXPECT_GT(w.pixel(10, 10).r, 0.9f);
    w.press(1, 10, 10);
    // The press has also selected the button, so the pressed colour must win over the highlighted
    // one.
    EXPECT_GT(w.pixel(10, 10).g, 0.9f);
    w.release(1, 10, 10);
    EXPECT_GT(w.pixel(10, 10).b, 0.9f);  // a press selects it
    w.obj("A").get<Button>()->setInteractable(false);
    // Unlike the pointer helpers, setInteractable runs no frame, so one is needed before the new
    // colour can be read.
    w.frame();
    EXPECT_NEAR(w.pixel(10, 10).r, 0.5f, 0.02f);
}

}  // namespace
}  // namespace booster
