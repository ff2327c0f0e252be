/*
 * Checks how a grid of text rows becomes collision boxes and how bodies behave against them. The
 * merge is tested first without a world, and then grids are put into a stepped world, from a scene
 * file or from code, and probed with rays, points and moving bodies. Rows are written from the top
 * down, while the grid's origin is its lower left corner in the world.
 */
#include "PhysicsFixture.h"

namespace booster::test {
namespace {

using Rect = TileCollider::CellRect;

TEST(TileMerge, SolidCellsBecomeFewBoxes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<Rect> boxes;
    };
    // Boxes are listed as column, row, width, height, with row 0 at the top. A run of solid cells
    // is taken from its row and extended down while all the cells beneath it are solid. In the
    // step, the run at columns 2 and 3 reaches into row 1, giving {2, 0, 2, 2}; the two cells left
    // over become {0, 1, 2, 1}.
    const Case cases[] = {
        {"a floor is one box", {"########"}, {{0, 0, 8, 1}}},
        {"a block is one box", {"###", "###", "###"}, {{0, 0, 3, 3}}},
        {"a gap splits a row", {"##..###"}, {{0, 0, 2, 1}, {4, 0, 3, 1}}},
        {"a step: the raised run goes down to the floor", {"..##", "####"}, {{2, 0, 2, 2}, {0, 1, 2, 1}}},
        {"an L", {"#.", "#.", "##"}, {{0, 0, 1, 3}, {1, 2, 1, 1}}},
        {"ragged rows and spaces", {"# #", "#"}, {{0, 0, 1, 2}, {2, 0, 1, 1}}},
        {"nothing solid", {"...", ""}, {}},
    };
    for (const Case& c : cases) {
        TileCollider t;
        t.setRows(c.rows);
        EXPECT_EQ(t.mergedCells(), c.boxes) << c.what;
        // Every solid cell is covered exactly once.
        int cells = 0, covered = 0;
        for (std::size_t y = 0; y < c.rows.size(); ++y)
            for (std::size_t x = 0; x < c.rows[y].size(); ++x) cells += t.solid(int(x), int(y));
        // Adds up box areas: the L gives 1 * 3 + 1 * 1 = 4, the same as its solid cells.
        for (const Rect& r : t.mergedCells()) covered += r.width * r.height;
        EXPECT_EQ(cells, covered) << c.what;
    }
}

using TileColliderTest = PhysicsTest;

TEST_F(TileColliderTest, LoadedFromASceneItHoldsBodiesAtItsSurface) {
    TempDir dir;
    // Cells of 0.5 over three rows from the origin at y = -2: the floor's top is at y = -1, the
    // ledge on the right rises one row more, to y = -0.5.
    auto file = dir.write("level.json", R"({"objects": [
        {"name": "Tiles", "layer": "Ground", "position": [0, 0],
         "components": [{"type": "TileCollider", "fields": {
            "rows": ["...........##",
                     "#############",
                     "#############"],
            "cellSize": [0.5, 0.5], "origin": [0, -2]}}]}]})");
    engine.loadSceneFile(file);
    auto* tiles = engine.find("Tiles")->get<TileCollider>();
    ASSERT_NE(tiles, nullptr);
    // The right-hand run covers columns 11 and 12 through all three rows; the other eleven columns
    // form one box two rows high.
    EXPECT_EQ(tiles->mergedCells().size(), 2u);
    // Thirteen columns of 0.5 make 6.5, hence the centre and half width of 3.25. The height runs
    // from -2 to -0.5, with its middle at -1.25.
    Bounds b = tiles->bounds();
    EXPECT_NEAR(b.center.x, 3.25f, 1e-5f);
    EXPECT_NEAR(b.center.y, -1.25f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 3.25f, 1e-5f);

    auto floor = physics.raycast({2, 5}, {0, -1}, 10, mask({"Ground"}));
    ASSERT_TRUE(floor);
    EXPECT_NEAR(floor->point.y, -1, 1e-4f);
    auto ledge = physics.raycast({6, 5}, {0, -1}, 10, mask({"Ground"}));
    ASSERT_TRUE(ledge);
    EXPECT_NEAR(ledge->point.y, -0.5f, 1e-4f);

    Body& crate = box("crate", {2, 2}, {1, 1});
    step(100);
    EXPECT_NEAR(crate.object().position().y, -0.5f, 0.02f);
    EXPECT_NEAR(crate.velocity().y, 0, 0.05f);
}

TEST_F(TileColliderTest, ChangedRowsRebuildTheGrid) {
    auto& t = object("tiles", {0, 0}, "Ground").add<TileCollider>();
    t.setRows({"####"});
    EXPECT_TRUE(physics.overlapPoint({3.5f, 0.5f}));
    // No step runs before the queries, so they must already answer from the new rows.
    t.setRows({"##.."});
    EXPECT_FALSE(physics.overlapPoint({3.5f, 0.5f}));
    EXPECT_TRUE(physics.overlapPoint({1.5f, 0.5f}));
}

TEST_F(TileColliderTest, AOneWayGridHoldsWhatComesDownAndLetsThroughWhatRisesOrWalksIn) {
    // A plank of three cells, its top at y = 1.
    auto& plank = object("plank", {0, 0}, "Ground").add<TileCollider>();
    plank.setRows({"###"});
    plank.setOneWay(true);

    Body& falling = box("falling", {1.5f, 3}, {0.5f, 0.5f});
    Body& rising = box("rising", {0.5f, -1}, {0.5f, 0.5f});
    rising.setVelocity({0, 8});
    Body& walking = box("walking", {-1, 0.5f}, {0.5f, 0.5f});
    walking.setGravityScale(0);
    walking.setVelocity({3, 0});
    // Eighty steps of 0.02 at speed 3 take the walker from -1 to about 3.8, so even a short
    // hold-up inside the plank would leave it under 3.5.
    step(80);
    EXPECT_NEAR(falling.object().position().y, 1.25f, 0.03f) << "rests on the top";
    EXPECT_NEAR(rising.object().position().y, 1.25f, 0.03f) << "passed up through it, then landed on it";
    EXPECT_GT(walking.object().position().x, 3.5f) << "walked through its side, never slowed";

    plank.setOneWay(false);
    Body& under = box("under", {1.5f, -1}, {0.5f, 0.5f});
    under.setGravityScale(0);
    under.setVelocity({0, 8});
    step(30);
    // Unhindered it would reach 3.8; stopped under the plank at y = 0, its centre stays near
    // -0.25.
    EXPECT_LT(under.object().position().y, -0.2f) << "a solid grid stops it";
}

TEST_F(TileColliderTest, AFallAtAnySpeedStopsOnAOneTileFloorAndOnAOneWayPlank) {
    // Slow steps go without Box2D's continuous pass; neither slow nor fast ones may pass through.
    const float speeds[] = {1, 2.4f, 3, 10, 30, 60};
    float x = 0;
    for (float speed : speeds)
        for (bool oneWay : {false, true}) {
            SCOPED_TRACE(std::to_string(speed) + (oneWay ? " onto a one-way plank" : " onto a floor"));
            // Gives every fall its own floor, clear of those before it.
            x += 10;
            auto& floor = object("floor", {x - 1, 0}, "Ground").add<TileCollider>();
            floor.setRows({"###"});  // one cell thick, its top at y = 1
            floor.setOneWay(oneWay);
            // Three and a bit steps above it, so that the top is met in mid-step.
            auto& o = object("faller", {x + 0.5f, 1.6f + 3.3f * speed * 0.02f + 0.01f}, "Player");
            Body& b = o.add<Body>();
            // Kept upright, the capsule rests with its centre 0.6 above the top, at 1.6.
            b.setFixedRotation(true);
            o.add<CapsuleCollider>().setSize({0.6f, 1.2f});
            b.setGravityScale(0);
            b.setVelocity({0, -speed});
            step(40);
            EXPECT_NEAR(o.position().y, 1.6f, 0.03f);
        }
}

}  // namespace
}  // namespace booster::test
