// A tiled sprite repeats its art at its own pixel size across its box, cuts the last copies,
// follows the object's scale without stretching, and scrolls with game time.
#include "RenderFixture.h"
#include "platform/render/TiledSprite.h"

namespace booster::test {
namespace {

class Tiled : public RenderScene {
  protected:
    // "test/quad" is 1 × 1 unit: red and blue quadrants on top, green and white below.
    TiledSprite& tiled(Vec2 size) {
        auto& o = engine->createObject("Strip");
        auto& t = o.add<TiledSprite>();
        t.sprite = engine->assets().get<Sprite>("test/quad");
        t.size = size;
        return t;
    }
    // The colours of image row `y` from x0 to x1 as letters: R G B W, and . for black.
    std::string row(int y, int x0, int x1) {
        std::string out;
        for (int x = x0; x <= x1; ++x) {
            const Color c = px(x, y);
            out += near(c, kRed)     ? 'R'
                   : near(c, kGreen) ? 'G'
                   : near(c, kBlue)  ? 'B'
                   : near(c, kWhite) ? 'W'
                                     : '.';
        }
        return out;
    }
};

TEST_F(Tiled, CopiesRepeatFromTheTopLeftAndTheLastOnesAreCut) {
    start();
    tiled({2, 1});  // image pixels 4..11 across, 6..9 down
    frame();
    EXPECT_EQ(row(6, 3, 12), ".RRBBRRBB.");
    EXPECT_EQ(row(9, 3, 12), ".GGWWGGWW.");

    auto& cut = tiled({1.5f, 0.5f});  // drawn over it: 5..10 across, 7..8 down
    cut.sortingOrder = 1;
    frame();
    // Columns 4 and 11 show the strip below it.
    EXPECT_EQ(row(7, 4, 11), "RRRBBRRB") << "a whole copy, then the left half of the next";
    EXPECT_EQ(row(8, 4, 11), "GRRBBRRW") << "only the top half of the art fits the half-unit box";
}

TEST_F(Tiled, ScaleWidensTheBoxWithoutStretchingTheArt) {
    start();
    auto& t = tiled({1, 1});
    t.object().setLocalScale({2, 1, 1});
    frame();
    EXPECT_EQ(row(6, 3, 12), ".RRBBRRBB.");
    EXPECT_EQ(t.worldBounds().w, 2);
}

TEST_F(Tiled, ScrollShiftsThePatternByWholePixelsOfGameTime) {
    start();
    auto& t = tiled({2, 1});
    t.scroll = {0.5f, 0};  // two art pixels a second to the right
    for (int i = 0; i < 51; ++i) frame();
    EXPECT_EQ(row(6, 3, 12), ".BBRRBBRR.") << "two pixels on, the pattern still fills the box";
    engine->setTimeScale(0);
    for (int i = 0; i < 25; ++i) frame();
    EXPECT_EQ(row(6, 3, 12), ".BBRRBBRR.") << "stands still while the game is paused";
}

}  // namespace
}  // namespace booster::test
