// The whole-step zoom camera: the half-height from screen height, art pixels and scale; wheel
// steps with and without blending; the public setters; the pixel-exact camera keeping the zoom's
// half-height; a new screen height.
#include <cmath>

#include "CameraWorld.h"
#include "camera/PerfectPixelWithZoom.h"
#include "camera/Zoom.h"
#include "platform/core/ActivityLog.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelPerfectCamera.h"

namespace booster::test {
namespace {

// Half-height for the 1080-pixel screen the game sees without a renderer.
float halfHeight(float scale, float ppu, int screenHeight = 1080) {
    return float(screenHeight) / (scale * ppu) * 0.5f;
}

struct ZoomWorld : CameraWorld {
    Camera* camera = nullptr;
    PerfectPixelWithZoom* ppwz = nullptr;

    // The zoom camera first, so that in each frame it runs before the wheel reader.
    void build(bool smooth = true, float start = 1) {
        SceneObject& cam = engine.createObject("Zoom Camera");
        camera = &cam.add<Camera>();
        ppwz = &cam.add<PerfectPixelWithZoom>();
        ppwz->smoovZoom = smooth;
        ppwz->zoomScaleStart = start;
        engine.createObject("Wheel").add<Zoom>().ppwzCamera = Ref<Camera>(camera);
    }
    void notch(float y, int framesAfter) {
        wheel(y);
        frames(framesAfter);
    }
};

TEST(PerfectPixelWithZoom, StartAppliesTheClampedStartScale) {
    struct Case {
        float ppu, start, scale;
    };
    for (const Case& c : {Case{32, 3, 3}, Case{32, 1, 1}, Case{16, 2, 2}, Case{32, 25, 10}, Case{32, 0, 1}}) {
        ZoomWorld w;
        w.build(true, c.start);
        w.ppwz->pixelsPerUnit = c.ppu;
        w.frames(1);
        EXPECT_EQ(w.ppwz->screenHeight, 1080);
        EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), c.scale) << "start " << c.start;
        EXPECT_FLOAT_EQ(w.ppwz->cameraSize, halfHeight(c.scale, c.ppu));
        EXPECT_FLOAT_EQ(w.camera->orthographicSize, w.ppwz->cameraSize);
    }
    // 1080 pixels at 32 per unit and scale 3: 11.25 units from top to bottom.
    EXPECT_FLOAT_EQ(halfHeight(3, 32), 5.625f);
}

TEST(PerfectPixelWithZoom, WithTheDefaultsEachNotchIsOneWholeStepBetweenOneAndTen) {
    ZoomWorld w;
    w.build();
    w.frames(1);
    ASSERT_FLOAT_EQ(w.ppwz->currentZoomScale(), 1);
    for (int expected : {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}) {
        w.notch(+1, 30);  // more than the half-second blend
        EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), float(expected));
        EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(float(expected), 32));
    }
    for (int expected : {9, 8, 7, 6, 5, 4, 3, 2, 1, 1}) {
        w.notch(-1, 30);
        EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), float(expected));
    }
    w.frames(5);
    EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), 1) << "no wheel, no change";
}

TEST(PerfectPixelWithZoom, WithoutBlendingAStepLandsOnTheNextFrame) {
    ZoomWorld w;
    w.build(false);
    w.frames(1);
    w.notch(+1, 1);
    w.notch(+1, 1);  // the very next frame: no blend is running
    w.notch(+1, 1);
    EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), 3);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), 4);
    EXPECT_GE(w.ppwz->zoomInterpolation, 1);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(4, 32));
}

TEST(PerfectPixelWithZoom, ABlendIsLinearInGameTimeAndLandsExactly) {
    ZoomWorld w;
    w.build();
    w.frames(1);
    w.notch(+1, 1);
    w.frames(10);  // 0.2 of 0.5 seconds: 40 % of the way
    EXPECT_NEAR(w.ppwz->currentZoomScale(), 1.4f, 1e-3f);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(w.ppwz->currentZoomScale(), 32))
        << "every blend frame re-applies the size";

    w.engine.setTimeScale(0);  // paused: the blend stands still
    w.frames(50);
    EXPECT_NEAR(w.ppwz->currentZoomScale(), 1.4f, 1e-3f);
    w.engine.setTimeScale(1);

    w.frames(16);
    EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), 2.0f) << "the last frame lands on the target";
    EXPECT_GE(w.ppwz->zoomInterpolation, 1);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(2, 32));
}

TEST(PerfectPixelWithZoom, ZoomingInIsIgnoredWhileABlendRunsButZoomingOutRestartsIt) {
    {
        ZoomWorld w;
        w.build();
        w.frames(1);
        w.notch(+1, 10);
        w.notch(+1, 40);  // within the half second: ignored
        EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), 2);
        w.notch(+1, 30);  // after it: accepted
        EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), 3);
    }
    {
        ZoomWorld w;
        w.build(true, 3);
        w.frames(1);
        w.notch(-1, 10);  // toward 2
        w.notch(-1, 1);   // 0.2 s in, at 2.6: from there toward 1.6
        EXPECT_NEAR(w.ppwz->zoomCurrentValue, 2.6f, 1e-3f);
        EXPECT_NEAR(w.ppwz->zoomNextValue, 1.6f, 1e-3f);
        w.frames(30);
        EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), w.ppwz->zoomNextValue);
        EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(w.ppwz->zoomNextValue, 32));
        // Near the bottom a step out stops at the minimum.
        w.notch(-1, 30);
        w.notch(-1, 30);
        EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), 1);
    }
}

TEST(PerfectPixelWithZoom, SettersClampTheirValues) {
    ZoomWorld w;
    w.build(false);
    w.frames(1);
    PerfectPixelWithZoom& z = *w.ppwz;

    struct DurationCase {
        float in, stored;
    };
    for (const DurationCase& c : {DurationCase{0, 0.0333f}, {-2, 0.0333f}, {0.2f, 0.2f}}) {
        z.SetSmoovZoomDuration(c.in);
        EXPECT_FLOAT_EQ(z.smoovZoomDuration, c.stored) << c.in;
    }
    struct MaxCase {
        int in;
        float stored;
    };
    for (const MaxCase& c : {MaxCase{0, 1}, {-3, 1}, {4, 4}}) {
        z.SetZoomScaleMax(c.in);
        EXPECT_FLOAT_EQ(z.zoomScaleMax, c.stored) << c.in;
    }

    z.SetZoomImmediate(7);  // at once, clamped to the new maximum
    EXPECT_FLOAT_EQ(z.currentZoomScale(), 4);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(4, 32));
    z.SetZoom(-5);
    EXPECT_FLOAT_EQ(z.zoomNextValue, 1);
    w.frames(1);
    EXPECT_FLOAT_EQ(z.currentZoomScale(), 1);

    z.SetPixelsPerUnit(16);  // re-applied at once
    EXPECT_FLOAT_EQ(z.pixelsPerUnit, 16);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(1, 16));
    z.SetPixelsPerUnit(0);  // no size to give: the camera keeps its last one
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(1, 16));
    EXPECT_TRUE(std::isfinite(w.camera->orthographicSize));
}

TEST(PerfectPixelWithZoom, AnImmediateScaleDuringABlendIsOverriddenOnTheNextFrame) {
    ZoomWorld w;
    w.build();
    w.frames(1);
    w.ppwz->SetZoom(3);
    w.frames(5);
    const float onTheWay = w.ppwz->currentZoomScale();
    ASSERT_GT(onTheWay, 1);
    w.ppwz->SetZoomImmediate(8);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(8, 32));
    w.frames(1);
    EXPECT_LT(w.ppwz->currentZoomScale(), 3) << "back on the blend from 1 to 3";
    EXPECT_GT(w.ppwz->currentZoomScale(), onTheWay);
}

TEST(PerfectPixelWithZoom, AZeroBlendLengthFromTheEditorLandsAtOnce) {
    ZoomWorld w;
    w.build();
    w.ppwz->smoovZoomDuration = 0;  // the setter would refuse it; a level file can still say so
    w.frames(1);
    w.ppwz->SetZoom(4);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.ppwz->currentZoomScale(), 4);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(4, 32));
}

TEST(PerfectPixelWithZoom, ThePixelExactCameraKeepsTheZoomsHalfHeight) {
    ZoomWorld w;
    SceneObject& cam = w.engine.createObject("GUI_Camera");
    w.camera = &cam.add<Camera>();
    auto& exact = cam.add<PixelPerfectCamera>();
    exact.refResolutionX = 320;
    exact.refResolutionY = 180;
    exact.assetsPixelsPerUnit = 16;
    w.ppwz = &cam.add<PerfectPixelWithZoom>();
    w.ppwz->pixelsPerUnit = 16;
    w.ppwz->zoomScaleStart = 2;
    w.frames(3);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(2, 16)) << "not the reference's 5.625";
    EXPECT_FLOAT_EQ(exact.halfHeight(), halfHeight(2, 16));
    EXPECT_EQ(exact.pixelRatio(), 6) << "the frame's enlargement is the pixel-exact camera's own";
    w.ppwz->SetZoomImmediate(3);
    w.frames(2);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, halfHeight(3, 16));
}

// A level that leaves the start scale at 0 opens on the pixel-exact camera's own view, whatever
// the screen, and the wheel's steps and the canvas's new scale are noted as the route tests see
// them.
TEST(PerfectPixelWithZoom, StartZeroBesideThePixelExactCameraIsItsViewOnEveryScreen) {
    for (int screen : {720, 1080}) {
        SCOPED_TRACE(screen);
        CameraWorld w;
        w.withOffscreen(screen * 16 / 9, screen);
        ActivityLog log;
        w.engine.setActivityLog(&log);
        w.load(R"({"name": "GUI_Camera", "components": [{"type": "Camera"},
                    {"type": "PixelPerfectCamera", "fields": {"refResolutionX": 320, "refResolutionY": 180,
                     "assetsPixelsPerUnit": 16}},
                    {"type": "PerfectPixelWithZoom", "fields": {"pixelsPerUnit": 16, "zoomScaleStart": 0,
                     "smoovZoom": false}},
                    {"type": "Zoom", "fields": {"ppwzCamera": "GUI_Camera"}}]},
                  {"name": "Gameplay_GUI", "components": [{"type": "Canvas"}, {"type": "Adjust_Canvas_Scale"}]})");
        w.frames(2);
        auto& z = w.comp<PerfectPixelWithZoom>("GUI_Camera");
        EXPECT_FLOAT_EQ(z.currentZoomScale(), float(screen / 180));
        EXPECT_FLOAT_EQ(w.comp<Camera>("GUI_Camera").orthographicSize, 5.625f);
        EXPECT_EQ(log.summary().count("Zoom"), 0u) << "no wheel yet";
        w.wheel(-1);
        w.frames(2);
        EXPECT_FLOAT_EQ(z.currentZoomScale(), float(screen / 180 - 1));
        const auto acted = log.summary();
        for (const char* type : {"Zoom", "PerfectPixelWithZoom", "Adjust_Canvas_Scale"})
            EXPECT_EQ(acted.count(type), 1u) << type;
    }
}

TEST(Zoom, ReadsTheWheelForTheCameraNamedInTheScene) {
    CameraWorld w;
    w.load(R"({"name": "Main Camera", "components": [{"type": "Camera"},
                {"type": "PerfectPixelWithZoom", "fields": {"pixelsPerUnit": 16, "zoomScaleStart": 3,
                 "zoomScaleMax": 4, "smoovZoom": false, "smoovZoomDuration": 0.25}}]},
              {"name": "Wheel", "components": [{"type": "Zoom", "fields": {"ppwzCamera": "Main Camera"}}]},
              {"name": "Unset", "components": [{"type": "Zoom"}]})");
    auto& z = w.comp<PerfectPixelWithZoom>("Main Camera");
    auto& cam = w.comp<Camera>("Main Camera");
    w.frames(1);
    EXPECT_EQ(w.comp<Zoom>("Wheel").ppwz.get(), &z);
    EXPECT_FLOAT_EQ(cam.orthographicSize, halfHeight(3, 16));
    w.wheel(+1);
    w.frames(2);
    EXPECT_FLOAT_EQ(z.currentZoomScale(), 4);
    w.wheel(+2);  // a fast flick is still one step, and the maximum holds
    w.frames(2);
    EXPECT_FLOAT_EQ(z.currentZoomScale(), 4);
    w.wheel(-0.5f);  // any downward scroll is a step out
    w.frames(2);
    EXPECT_FLOAT_EQ(z.currentZoomScale(), 3);
    EXPECT_FLOAT_EQ(cam.orthographicSize, halfHeight(3, 16));
}

TEST(PerfectPixelWithZoom, ANewScreenHeightIsAppliedOnTheNextFrame) {
    ZoomWorld w;
    if (!w.withWindow(32, 24)) GTEST_SKIP() << "no dummy video driver";
    w.build(false);
    w.ppwz->pixelsPerUnit = 4;
    w.frames(1);
    EXPECT_EQ(w.ppwz->screenHeight, 24);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, 3);  // 24 / 4 / 2
    w.resizeWindow(24, 32);                          // turned to portrait
    w.frames(1);
    EXPECT_EQ(w.ppwz->screenHeight, 32);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, 4);
}

}  // namespace
}  // namespace booster::test
