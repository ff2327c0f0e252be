// Drawables of any kind share one draw list with the sprites: ordered together, culled by the
// view and the camera's layers, and given the camera's view to draw with.
#include "RenderFixture.h"
#include "platform/render/WorldDrawable.h"

namespace booster::test {
namespace {

// Fills a world rectangle with one colour, and counts how often it was asked to draw.
class Patch : public WorldDrawable {
  public:
    Rect area{-0.5f, -0.5f, 1, 1};
    int order = 0;
    Color color = kGreen;
    int draws = 0;
    WorldView lastView;

    int drawOrder() const override { return order; }
    bool inView(const WorldView& view) const override { return view.overlaps(area); }
    void draw(Renderer& r, const WorldView& view) override {
        ++draws;
        lastView = view;
        static const TextureRef white = Texture::fromPixels(1, 1, {kW}, "white");
        QuadStyle st;
        st.color = color;
        r.drawWorld(*white, {0, 0, 1, 1}, view.toTarget(area), st);
    }
};

class WorldDrawables : public RenderScene {
  protected:
    Patch& patch(int order, Color color = kGreen) {
        auto& p = engine->createObject("Patch").add<Patch>();
        p.order = order;
        p.color = color;
        return p;
    }
};

TEST_F(WorldDrawables, InterleaveWithSpritesByOrderThenCreation) {
    start();
    auto& back = patch(-1, kGreen);
    sprite("test/red", {}, 0);
    auto& front = patch(1, kBlue);
    front.area = {-0.25f, -0.25f, 0.5f, 0.5f};  // image pixels 7..8
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlue)) << "over the sprite: " << str(px(8, 8));
    EXPECT_TRUE(near(px(6, 6), kRed)) << "the sprite over the back patch: " << str(px(6, 6));
    back.order = 1;  // now over the sprite, and level with the front patch
    frame();
    EXPECT_TRUE(near(px(6, 6), kGreen)) << str(px(6, 6));
    EXPECT_TRUE(near(px(8, 8), kBlue)) << "equal orders: the later one is on top";
}

TEST_F(WorldDrawables, GetTheCameraViewAndAreCulledByViewLayerAndSwitch) {
    start();
    camera->object().setPosition({1, 0, -10});
    auto& p = patch(0);
    frame();
    ASSERT_EQ(p.draws, 1);
    EXPECT_EQ(p.lastView.camera, camera);
    EXPECT_FLOAT_EQ(p.lastView.pixelsPerUnit, 4);
    EXPECT_FLOAT_EQ(p.lastView.centre.x, 1);
    EXPECT_EQ(p.lastView.size, (PixelSize{16, 16}));
    EXPECT_TRUE(near(px(4, 8), kGreen)) << str(px(4, 8));

    p.area = {3.5f, 0, 1, 1};  // right of the view, which ends at x = 3
    frame();
    EXPECT_EQ(p.draws, 1) << "outside the view";
    p.area = {-0.5f, -0.5f, 1, 1};
    p.setEnabled(false);
    frame();
    EXPECT_EQ(p.draws, 1) << "disabled";
    p.setEnabled(true);
    p.object().setLayer(4);
    camera->cullingMask = LayerMask{1u << 0};
    frame();
    EXPECT_EQ(p.draws, 1) << "on a layer the camera does not see";
    EXPECT_TRUE(near(px(4, 8), kBlack));
}

TEST_F(WorldDrawables, WorldDrawingOutsideACameraPassIsIgnored) {
    start();
    const TextureRef white = Texture::fromPixels(1, 1, {kW}, "white");
    renderer->addOverlay(0, [&](Renderer& r) { r.drawWorld(*white, {0, 0, 1, 1}, {0, 0, 16, 16}); });
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlack));
}

}  // namespace
}  // namespace booster::test
