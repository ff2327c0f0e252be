#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace booster {
namespace {

struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect in640, in1280;  // canvas units, y up, in parents of 640×360 and 1280×720
};

class Anchoring : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchoring, PlacesTheRectangleInParentsOfTwoSizes) {
    const AnchorCase& c = GetParam();
    UiRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.size;
    EXPECT_EQ(r.layoutIn({0, 0, 640, 360}), c.in640);
    EXPECT_EQ(r.layoutIn({0, 0, 1280, 720}), c.in1280);
    // A parent that does not start at the origin shifts the result with it.
    const Rect shifted = r.layoutIn({100, 50, 640, 360});
    EXPECT_EQ(shifted, (Rect{c.in640.x + 100, c.in640.y + 50, c.in640.w, c.in640.h}));
}

INSTANTIATE_TEST_SUITE_P(
    Layout, Anchoring,
    ::testing::Values(
        AnchorCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 40},
                   {270, 160, 100, 40},
                   {590, 340, 100, 40}},
        AnchorCase{"top right corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {50, 20},
                   {580, 330, 50, 20},
                   {1220, 690, 50, 20}},
        AnchorCase{"bottom bar stretched across",
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 5},
                   {-20, 30},
                   {10, 5, 620, 30},
                   {10, 5, 1260, 30}},
        AnchorCase{"whole parent less a margin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, -40},
                   {20, 20, 600, 320},
                   {20, 20, 1240, 680}},
        AnchorCase{
            "left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 320, 360}, {0, 0, 640, 720}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The same scene on two screens: a corner element stays in its corner, and a canvas that scales
// with the screen doubles it on the larger one.
TEST(Layout, CornerElementFollowsTheScreenAndTheCanvasScale) {
    struct Screen {
        int w, h;
        Rect expectView;
    };
    for (const Screen& s : {Screen{640, 360, {580, 10, 50, 20}}, Screen{1280, 720, {1160, 20, 100, 40}}}) {
        test::UiWorld w(s.w, s.h);
        w.load(test::canvas(R"({"name": "Corner", "components": [{"type": "UiRect", "fields": {
                "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                "anchoredPosition": [-10, -10], "sizeDelta": [50, 20]}}, {"type": "Image"}]})",
                            R"("scaleWithScreenSize": true, "referenceResolution": [640, 360])"));
        UiRect* r = w.obj("Corner").get<UiRect>();
        ASSERT_TRUE(r->viewRect().has_value()) << s.w;
        EXPECT_EQ(*r->viewRect(), s.expectView) << s.w;
        EXPECT_EQ(*r->canvasRect(), (Rect{580, 330, 50, 20})) << s.w;
        EXPECT_FLOAT_EQ(r->canvasScale(), float(s.w) / 640) << s.w;
    }
}

TEST(Layout, ChildrenAreLaidOutInTheirParentAndObjectsWithoutRectPassItOn) {
    test::UiWorld w(200, 100);
    // Panel: the right half. Group (no UiRect) passes the panel through. Leaf: stretched over the
    // bottom half of the panel, moved by its object's local position.
    w.load(test::canvas(R"({"name": "Panel", "components": [{"type": "UiRect", "fields": {
            "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
         "children": [{"name": "Group", "children": [{"name": "Leaf", "position": [3, 0],
            "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0.5],
                                                          "sizeDelta": [0, 0]}}]}]}]})"));
    EXPECT_EQ(*w.obj("Panel").get<UiRect>()->canvasRect(), (Rect{100, 0, 100, 100}));
    EXPECT_EQ(*w.obj("Leaf").get<UiRect>()->canvasRect(), (Rect{103, 0, 100, 50}));
    EXPECT_EQ(*w.obj("Leaf").get<UiRect>()->viewRect(), (Rect{103, 50, 100, 50}));
}

TEST(Layout, HiddenOrCanvaslessElementsHaveNoRectangle) {
    test::UiWorld w(200, 100);
    w.load(test::canvas(test::element("Inside", 0, 0, 10, 10)) + ", " + test::element("Loose", 0, 0, 10, 10));
    EXPECT_TRUE(w.obj("Inside").get<UiRect>()->viewRect().has_value());
    EXPECT_FALSE(w.obj("Loose").get<UiRect>()->viewRect().has_value());
    w.obj("Inside").setActive(false);
    w.frame();
    EXPECT_FALSE(w.obj("Inside").get<UiRect>()->viewRect().has_value());
}

// The layout is kept between frames while nothing it reads changes; each change below must
// show in the next frame, and one made during a frame in that frame's drawing.
TEST(Layout, KeptLayoutFollowsEveryChangeItDependsOn) {
    struct Case {
        const char* what;
        std::function<void(test::UiWorld&)> change;
        std::optional<Rect> leaf;  // Leaf's canvas rectangle after it; none: not laid out
    };
    auto leafRect = [](test::UiWorld& w) { return w.obj("Leaf").get<UiRect>(); };
    const Case cases[] = {
        {"a size set by code",
         [&](test::UiWorld& w) {
             leafRect(w)->sizeDelta = {30, 5};
         },
         Rect{10, 55, 30, 5}},
        {"an anchored position set by code",
         [&](test::UiWorld& w) {
             leafRect(w)->anchoredPosition = {12, -20};
         },
         Rect{12, 40, 20, 20}},
        {"anchors and pivot",
         [&](test::UiWorld& w) {
             leafRect(w)->setAnchors({1, 1}, {1, 1});
             leafRect(w)->pivot = {1, 1};
         },
         Rect{90, 40, 20, 20}},
        {"the object moved",
         [](test::UiWorld& w) {
             w.obj("Leaf").setLocalPosition({4, -2, 0});
         },
         Rect{14, 38, 20, 20}},
        {"the object switched off", [](test::UiWorld& w) { w.obj("Leaf").setActive(false); }, std::nullopt},
        {"the parent switched off", [](test::UiWorld& w) { w.obj("Panel").setActive(false); }, std::nullopt},
        {"moved under another parent",
         [](test::UiWorld& w) { w.obj("Leaf").setParent(&w.obj("Right"), false); }, Rect{110, 60, 20, 20}},
        {"a rectangle on the way removed",
         [](test::UiWorld& w) { w.engine.remove(*w.obj("Panel").get<UiRect>()); }, Rect{10, 60, 20, 20}},
        {"a rectangle given to an object on the way",
         [](test::UiWorld& w) {
             UiRect& r = w.obj("Group").add<UiRect>();
             r.setAnchors({0, 0}, {0, 0});
             r.pivot = {0, 0};
             r.sizeDelta = {10, 10};
         },
         Rect{15, -25, 20, 20}},
        {"the canvas switched off",
         [](test::UiWorld& w) { w.obj("Canvas").get<Canvas>()->setEnabled(false); }, std::nullopt},
        {"the canvas scale", [](test::UiWorld& w) { w.obj("Canvas").get<Canvas>()->scaleFactor = 2; },
         Rect{10, -10, 20, 20}},
    };
    // On a 200×100 canvas: Panel, the left half less 20 at the top; Group, no rectangle (its
    // position counts only once it has one); Leaf, 20×20 with its top-left 10 in and 20 down;
    // Right, the right half.
    const std::string scene = test::canvas(
        R"({"name": "Panel", "components": [{"type": "UiRect", "fields": {
              "anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0], "sizeDelta": [0, -20]}}],
            "children": [{"name": "Group", "position": [5, 5], "children": [)" +
        test::element("Leaf", 10, 20, 20, 20) + R"(]}]},
          {"name": "Right", "components": [{"type": "UiRect", "fields": {
              "anchorMin": [0.5, 0], "anchorMax": [1, 1], "pivot": [0, 0], "sizeDelta": [0, 0]}}]})");
    for (const bool sameFrame : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (sameFrame ? ", during a frame" : ""));
            test::UiWorld w(200, 100);
            w.load(scene);
            ASSERT_EQ(leafRect(w)->canvasRect(), (Rect{10, 40, 20, 20}));
            const std::uint64_t pass = w.ui->layoutPass();
            w.frame();
            EXPECT_EQ(w.ui->layoutPass(), pass) << "nothing changed: nothing to lay out again";
            c.change(w);
            if (sameFrame)
                w.ui->layout();  // as the drawing does after the frame's hooks
            else
                w.frame();
            EXPECT_EQ(leafRect(w)->canvasRect(), c.leaf);
        }
    }
}

// Two canvases over each other: the one drawn last takes the pointer, also once their order
// changes.
TEST(Layout, KeptLayoutFollowsTheCanvasOrder) {
    test::UiWorld w(200, 100);
    auto over = [](const std::string& name, int order) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "Canvas", "fields": {"sortingOrder": )" + std::to_string(order) +
               R"(}}], "children": [)" + test::button(name + "Button", 0, 0, 200, 100) + "]}";
    };
    w.load(over("Low", 1) + ", " + over("High", 2));
    w.press(test::kMouse, 50, 50);
    w.release(test::kMouse, 50, 50);
    w.obj("Low").get<Canvas>()->sortingOrder = 3;
    w.frame();
    w.press(test::kMouse, 50, 50);
    EXPECT_EQ(w.log().calls, (std::vector<std::string>{"press:HighButton", "release:HighButton",
                                                       "click:HighButton", "press:LowButton"}));
}

TEST(Layout, ScaleFactorAndWholeNumberScreenFit) {
    Canvas c;
    c.scaleFactor = 3;
    EXPECT_FLOAT_EQ(c.scaleFor({1920, 1080}), 3);
    c.scaleWithScreenSize = true;
    c.referenceResolution = {640, 360};
    EXPECT_FLOAT_EQ(c.scaleFor({1920, 1080}), 3);
    EXPECT_FLOAT_EQ(c.scaleFor({2000, 1200}), 3);  // never a fraction
    EXPECT_FLOAT_EQ(c.scaleFor({320, 180}), 1);    // never below one
}

}  // namespace
}  // namespace booster
