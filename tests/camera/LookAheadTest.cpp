// The follow camera's look-ahead: the offset's horizontal part mirrored toward the facing side,
// eased a share per physics step, and the view following it.
#include "CameraWorld.h"
#include "camera/Camera_Shift.h"
#include "platform/core/ActivityLog.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"

namespace booster::test {
namespace {

struct LookAheadWorld : CameraWorld {
    Camera_Shift* shift = nullptr;
    FollowCamera* follow = nullptr;
    Camera* view = nullptr;

    explicit LookAheadWorld(const std::string& shiftFields = R"("speed": 0.5)") {
        load(R"({"name": "Player", "position": [10, 3, 0]},
                {"name": "GUI_Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
                {"name": "CM_Camera", "components": [
                    {"type": "FollowCamera", "fields": {"follow": "Player", "camera": "GUI_Camera",
                                                        "offset": [2, 1, -10], "damping": [0, 0]}},
                    {"type": "Camera_Shift", "fields": {)" +
             shiftFields + "}}]}");
        shift = &comp<Camera_Shift>("CM_Camera");
        follow = &comp<FollowCamera>("CM_Camera");
        view = &comp<Camera>("GUI_Camera");
    }
    Vec3 offset() const { return follow->offset; }
};

TEST(Camera_Shift, TurningLeftSwingsTheOffsetAcrossAndTheViewFollows) {
    LookAheadWorld w;
    w.frames(1);
    EXPECT_EQ(w.shift->initialOffset, (Vec3{2, 1, -10}));
    EXPECT_EQ(w.shift->cameraOffset.get(), w.follow);
    EXPECT_FLOAT_EQ(w.offset().x, 2) << "facing right: the offset as placed";

    w.shift->playerFlipX = true;  // as the player controller does when it runs left
    for (float x : {0.0f, -1.0f, -1.5f, -1.75f, -1.875f}) {
        w.frames(1);
        EXPECT_FLOAT_EQ(w.offset().x, x);
        EXPECT_FLOAT_EQ(w.offset().y, 1);
        EXPECT_FLOAT_EQ(w.offset().z, -10);
        EXPECT_FLOAT_EQ(w.view->object().position().x, 10 + x) << "the view is target + offset";
    }
    w.shift->playerFlipX = false;
    for (float x : {0.0625f, 1.03125f}) {
        w.frames(1);
        EXPECT_FLOAT_EQ(w.offset().x, x);
    }
}

// The swing is what the route tests see of the look-ahead: noted while it moves, on the view.
TEST(Camera_Shift, ASwingIsNotedOnTheViewWhileItMoves) {
    LookAheadWorld w;
    ActivityLog log;
    w.engine.setActivityLog(&log);
    w.frames(5);
    EXPECT_EQ(log.summary().count("Camera_Shift"), 0u) << "facing right from the start: nothing moves";
    w.shift->playerFlipX = true;
    w.frames(3);
    auto swings = [&] {
        int n = 0;
        for (const ActivityLog::Event& e : log.events)
            if (e.type == "Camera_Shift") {
                EXPECT_EQ(e.object, "GUI_Camera");
                ++n;
            }
        return n;
    };
    EXPECT_EQ(swings(), 3);
    w.frames(20);  // settled
    const int settled = swings();
    w.frames(5);
    EXPECT_EQ(swings(), settled);
}

TEST(Camera_Shift, EasesOncePerPhysicsStepAndStandsStillWhilePaused) {
    LookAheadWorld w;
    w.frames(1);
    w.shift->playerFlipX = true;
    w.engine.frame(3 * kDt);  // three physics steps in one frame
    EXPECT_FLOAT_EQ(w.offset().x, -1.5f);
    w.engine.setTimeScale(0);
    w.frames(20);
    EXPECT_FLOAT_EQ(w.offset().x, -1.5f);
    w.engine.setTimeScale(1);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.offset().x, -1.75f);
}

TEST(Camera_Shift, SwitchedOffTheOffsetStaysAsPlaced) {
    LookAheadWorld w(R"("enabled": false, "speed": 0.5)");
    w.shift->playerFlipX = true;
    w.frames(30);
    EXPECT_EQ(w.offset(), (Vec3{2, 1, -10}));
    w.shift->enabled = true;  // switched on later, it starts from where the camera is
    w.frames(1);
    EXPECT_FLOAT_EQ(w.offset().x, 0);
}

}  // namespace
}  // namespace booster::test
