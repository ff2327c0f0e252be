// Debris bursts: every piece thrown upward at once with its own strength, removed together.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hazards/Explode_Prefab.h"
#include "hazards/HazardWorld.h"

namespace booster::test {
namespace {

// Six pieces with unit mass and no gravity, so that a piece's velocity is its impulse.
nlohmann::json burstDoc() {
    nlohmann::json pieces = nlohmann::json::array();
    for (int i = 0; i < 6; ++i)
        pieces.push_back({{"name", "Piece_" + std::to_string(i)},
                          {"layer", "Particle"},
                          {"position", {0.1 * i, 0}},
                          {"components",
                           {{{"type", "Body"}, {"fields", {{"mass", 1}, {"gravityScale", 0}}}},
                            {{"type", "BoxCollider"}, {"fields", {{"size", {0.2, 0.2}}}}}}}});
    return {{"name", "Burst"},
            {"components",
             {{{"type", "Explode_Prefab"},
               {"fields", {{"lifetimeInSeconds", 1.5}, {"explodeForce", {0.2, 0.1}}}}}}},
            {"children", pieces}};
}

TEST(ExplodePrefab, ThrowsEveryPieceUpwardWithItsOwnStrength) {
    HazardWorld w;
    TemplateRef t = w.inlineTemplate("Burst", burstDoc());
    SceneObject& burst = w.engine.instantiate(*t, {5, 5, 0});
    w.frames(1);
    auto& e = *burst.get<Explode_Prefab>();
    ASSERT_EQ(e.rigidBodies.size(), 6u);
    std::set<float> strengths;
    for (const Ref<Body>& ref : e.rigidBodies) {
        const Vec2 v = ref->velocity();
        // x = a × 0.2 with a in [-0.5, 1.5]; y = b × 0.1 with b in [15, 20].
        EXPECT_GE(v.x, -0.1f - 1e-4f);
        EXPECT_LE(v.x, 0.3f + 1e-4f);
        EXPECT_GE(v.y, 1.5f - 1e-4f);
        EXPECT_LE(v.y, 2.0f + 1e-4f);
        strengths.insert(v.y);
    }
    EXPECT_EQ(strengths.size(), 6u) << "each piece draws its own strength";
}

TEST(ExplodePrefab, TheWholeBurstGoesAfterItsLifetime) {
    HazardWorld w;
    TemplateRef t = w.inlineTemplate("Burst", burstDoc());
    w.engine.instantiate(*t, {5, 5, 0});
    w.seconds(1.4);
    EXPECT_NE(w.engine.find("Burst"), nullptr);
    EXPECT_EQ(w.countNamed("Piece_0"), 1);
    w.seconds(0.2);
    EXPECT_EQ(w.engine.find("Burst"), nullptr);
    EXPECT_EQ(w.countNamed("Piece_0"), 0);
}

}  // namespace
}  // namespace booster::test
