// A sign's backing fits its panel's words: as wide as the longest line and as tall as the lines,
// with a margin, centred on them, whatever scale the level gave the board.
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/WorldText.h"
#include "player/PlayerWorld.h"
#include "world/Sign_Behaviour.h"

namespace booster::test {
namespace {

struct SignWorld : PlayerWorld {
    SignWorld() { addBox("Ground", {0, -0.5f}, {60, 1}); }

    // A panel at (10, 3) with a board and one text per line, 0.55 apart, centred.
    SpriteRenderer& sign(std::initializer_list<const char*> lines, Vec3 boardScale = {9, 1.5f, 1}) {
        panel = &engine.createObject("Panel");
        panel->setPosition({10, 3, 0});
        SceneObject& board = engine.createObject("Board", panel);
        board.setLocalScale(boardScale);
        auto& sr = board.add<SpriteRenderer>();
        sr.sprite = engine.assets().get<Sprite>("ui/white");
        float y = 0.275f * float(lines.size() - 1);
        for (const char* line : lines) {
            SceneObject& o = engine.createObject("Line", panel);
            o.setLocalPosition({0, y, 0});
            auto& t = o.add<WorldText>();
            t.setText(line);
            t.size = 0.5f;
            y -= 0.55f;
        }
        addZone("Sign", {10, 1}, {2, 2}).add<Sign_Behaviour>().textCanvas = Ref<SceneObject>(panel);
        addPlayer({0, 0});
        settle();
        return sr;
    }
    float textWidth(const char* text) { return engine.assets().get<Font>("pixel")->measure(text, 0.5f).x; }
    SceneObject* panel = nullptr;
};

TEST(SignBacking, TheBoardFitsTheLongestLineAndEveryLine) {
    SignWorld w;
    SpriteRenderer& board = w.sign({"ARROWS OR STICK TO WALK", "JUMP"});
    const Rect b = board.worldBounds();
    EXPECT_NEAR(b.w, w.textWidth("ARROWS OR STICK TO WALK") + 1.0f, 1e-3f);
    EXPECT_NEAR(b.h, 0.55f + 0.5f + 0.6f, 0.05f);
    EXPECT_NEAR(b.x + b.w / 2, 10, 1e-3f) << "centred on the words";
    EXPECT_NEAR(b.y + b.h / 2, 3, 1e-3f);
    EXPECT_FALSE(w.panel->activeSelf()) << "and hidden until the player comes";
}

TEST(SignBacking, AShortWordGetsASmallBoardWhateverTheLevelScaledItTo) {
    SignWorld w;
    SpriteRenderer& board = w.sign({"HI"}, {20, 4, 1});
    const Rect b = board.worldBounds();
    EXPECT_NEAR(b.w, w.textWidth("HI") + 1.0f, 1e-3f);
    EXPECT_LT(b.w, 2.5f);
    EXPECT_NEAR(b.h, 0.5f + 0.6f, 0.05f);
}

}  // namespace
}  // namespace booster::test
