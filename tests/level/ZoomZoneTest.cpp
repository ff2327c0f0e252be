// Lab 3's big hall steps the zoom camera out while the player is over it, through the real frame
// loop: blended, back in on the way out, and the mouse wheel still works inside.
#include <gtest/gtest.h>

#include "camera/PerfectPixelWithZoom.h"
#include "camera/Zoom_Zone.h"
#include "level/FlowGame.h"

namespace booster::test {
namespace {

struct ZoomGame : DataDir, FlowGame {
    ZoomGame() : FlowGame(dir.path()) {
        open("Lab_Level_3");
        seconds(0.5);
        zoom = need("GUI_Camera").get<PerfectPixelWithZoom>();
        zone = need("Hall_Zoom").get<Zoom_Zone>();
    }
    PerfectPixelWithZoom* zoom = nullptr;
    Zoom_Zone* zone = nullptr;
};

TEST(ZoomZone, TheHallStepsTheViewOutAndBackWithTheWheelStillWorking) {
    ZoomGame g;
    ASSERT_NE(g.zoom, nullptr);
    ASSERT_NE(g.zone, nullptr);
    const float start = g.zoom->currentZoomScale();
    ASSERT_GE(start, 3) << "room for two steps out";
    const Vec3 outside = g.player()->object().position();

    g.putPlayerAt(g.need("Hall_Zoom").position());
    EXPECT_TRUE(g.zone->playerInside());
    EXPECT_GT(g.zoom->currentZoomScale(), start - 2) << "blended, not at once";
    g.seconds(0.6);
    EXPECT_FLOAT_EQ(g.zoom->currentZoomScale(), start - 2);

    g.input->queue({.kind = InputEvent::Kind::Wheel, .y = 1});  // a notch in, inside the hall
    g.frames(1);
    g.seconds(0.6);
    EXPECT_FLOAT_EQ(g.zoom->currentZoomScale(), start - 1);

    g.putPlayerAt(outside);
    EXPECT_FALSE(g.zone->playerInside());
    g.seconds(0.6);
    EXPECT_FLOAT_EQ(g.zoom->currentZoomScale(), start + 1) << "back in by the two steps; the wheel's kept";

    // In and out again at once: it ends where it began.
    g.putPlayerAt(g.need("Hall_Zoom").position());
    g.putPlayerAt(outside);
    g.seconds(0.6);
    EXPECT_FLOAT_EQ(g.zoom->currentZoomScale(), start + 1);
}

}  // namespace
}  // namespace booster::test
