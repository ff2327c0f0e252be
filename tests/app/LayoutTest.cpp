// The interface laid out again after the window changes size: the real game's screens in a
// window on SDL's display-less "dummy" driver, resized from 16:9 to 4:3, an ultra-wide 21:9 and a
// larger 16:9 while the frame loop runs. Everything stays inside the window and nothing comes to
// overlap what it did not overlap at the first size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "level/FlowGame.h"
#include "level/Level_HUD.h"
#include "platform/core/LookupLog.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/Player_Base_Class.h"
#include "support/DummyWindow.h"

namespace booster::test {
namespace {

class WindowedGame : public FlowGame {
  public:
    using FlowGame::FlowGame;

    // False when SDL has no dummy video driver here.
    bool withWindow(int w, int h) { return (renderer = addDummyWindow(engine, w, h)) != nullptr; }
    void resize(int w, int h) {
        resizeDummyWindow(*renderer, w, h);
        frames(2);
    }
    Renderer* renderer = nullptr;
};

// Everything the interface draws or takes pointers on, where it lies in window pixels.
std::map<const SceneObject*, Rect> elements(const Engine& engine) {
    std::map<const SceneObject*, Rect> out;
    for (UiRect* r : engine.findAll<UiRect>()) {
        const SceneObject& o = r->object();
        const Graphic* g = o.get<Graphic>();
        if (!(g && g->isActiveAndEnabled()) && !o.get<Button>()) continue;  // a group that draws nothing
        const std::optional<Rect> rect = r->screenRect();
        if (rect && rect->w >= 0.5f && rect->h >= 0.5f) out[&o] = *rect;
    }
    return out;
}

bool overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

bool related(const SceneObject& a, const SceneObject& b) {
    return &a == &b || a.isChildOf(b) || b.isChildOf(a);
}

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.w << " × " << r.h << ")";
    return s.str();
}

// The screen as it is now, against the same screen at the first size.
void expectTheSameLayout(const std::map<const SceneObject*, Rect>& first, const Engine& engine, int w,
                         int h) {
    const auto now = elements(engine);
    for (const auto& [o, rect] : first) {
        const auto it = now.find(o);
        if (it == now.end()) {
            ADD_FAILURE() << LookupLog::pathOf(*o) << " is gone at " << w << "x" << h;
            continue;
        }
        const Rect& r = it->second;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= float(w) + 0.5f &&
                    r.y + r.h <= float(h) + 0.5f)
            << LookupLog::pathOf(*o) << " leaves the " << w << "x" << h << " window: " << describe(r);
        for (const auto& [other, otherRect] : first) {
            if (other <= o || related(*o, *other) || !now.count(other)) continue;
            if (!overlap(rect, otherRect) && overlap(r, now.at(other)))
                ADD_FAILURE() << LookupLog::pathOf(*o) << " " << describe(r) << " now overlaps "
                              << LookupLog::pathOf(*other) << " " << describe(now.at(other)) << " at " << w
                              << "x" << h;
        }
    }
}

// Laid out for the picture as it is now, not for the size it had.
void expectLaidOutFor(const Renderer& renderer, const Engine& engine) {
    for (UiRect* r : engine.findAll<UiRect>())
        if (const Canvas* c = r->canvas(); c && r->screenRect()) {
            EXPECT_FLOAT_EQ(r->canvasScale(), c->scaleFor(renderer.viewSize()))
                << LookupLog::pathOf(r->object());
        }
}

void resizeThroughTheSizes(WindowedGame& g) {
    const auto first = elements(g.engine);
    ASSERT_GT(first.size(), 3u);
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1024, 768}, Size{2560, 1080}, Size{1920, 1080}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        g.resize(s.w, s.h);
        ASSERT_EQ(g.renderer->screenSize().width, s.w);
        ASSERT_EQ(g.renderer->screenSize().height, s.h);
        expectLaidOutFor(*g.renderer, g.engine);
        expectTheSameLayout(first, g.engine, s.w, s.h);
    }
}

class Layout : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<WindowedGame>(data.path());
        if (!game->withWindow(1280, 720)) GTEST_SKIP() << "no dummy video driver";
    }
    TempDir data;
    std::unique_ptr<WindowedGame> game;
};

TEST_F(Layout, TheMainMenu) {
    game->open("Main_Menu");
    resizeThroughTheSizes(*game);
}

TEST_F(Layout, TheLevelsInterface) {
    game->open("Lab_Level_1");
    game->frames(10);
    resizeThroughTheSizes(*game);
}

// The widest count the counter shows, "99 / 99", stays on its panel and clear of the pause button
// at every shape of window.
TEST_F(Layout, TheVaccineCounterAtTwoDigitsKeepsClearOfThePauseButton) {
    for (const char* level : {"Lab_Level_1", "Lab_Level_3"}) {
        SCOPED_TRACE(level);
        game->resize(1280, 720);
        game->open(level);
        game->frames(2);
        game->engine.findComponent<Level_HUD>("Level_HUD")->vaccinesInLevel = 99;
        game->player()->vaccinesCollected = 99;
        game->frames(2);
        const Text* count = game->need("Count").get<Text>();
        ASSERT_EQ(count->text(), "99 / 99");
        struct Size {
            int w, h;
        };
        for (const Size s : {Size{1280, 720}, Size{1920, 1080}, Size{1024, 768}, Size{2560, 1080}}) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            game->resize(s.w, s.h);
            const UiRect* countRect = count->object().get<UiRect>();
            const Rect box = *countRect->screenRect();
            const Rect panel = *game->need("Vaccine_Counter").get<UiRect>()->screenRect();
            const Rect pause = *game->need("Pause_Control").get<UiRect>()->screenRect();
            const float textRight =
                box.x + count->resolvedFont()->measure(count->text(), count->resolvedSize()).x *
                            countRect->canvasScale();
            EXPECT_LE(textRight, panel.x + panel.w) << "the count runs off its panel";
            EXPECT_LT(panel.x + panel.w, pause.x) << "the counter touches the pause button";
            EXPECT_FALSE(overlap(panel, pause));
        }
    }
}

TEST_F(Layout, ThePauseMenu) {
    game->open("Lab_Level_1");
    key(*game, Key::Escape);
    ASSERT_TRUE(game->need("Pause_Menu").activeInHierarchy());
    resizeThroughTheSizes(*game);
}

TEST_F(Layout, TheLevelCompleteScreenWithTheNameEntry) {
    game->open("Lab_Level_1");
    game->reachGoal();
    game->frames(1);
    ASSERT_TRUE(game->need("Name_Panel").activeInHierarchy());
    resizeThroughTheSizes(*game);
    game->click("Name_Field");
    ASSERT_TRUE(game->need("Name_Keys").activeInHierarchy());
    resizeThroughTheSizes(*game);
}

}  // namespace
}  // namespace booster::test
