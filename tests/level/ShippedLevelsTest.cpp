// Checks over every shipped scene: the names its components look for, and the two sound switches.
#include <gtest/gtest.h>

#include <string>

#include "level/Audio_Settings.h"
#include "level/FlowGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "world/Water_Behaviour.h"

namespace booster::test {
namespace {

std::vector<std::string> shippedScenes() {
    Engine engine{EngineConfig{assetsDir(), 1, true}};
    std::vector<std::string> names;
    for (const SceneEntry& e : engine.scenes().all()) names.push_back(e.name);
    return names;
}

// Bubbles show inside an object named "Water" and burst on one tagged "WaterSurface"; the water
// itself is a trigger the player swims in.
TEST(ShippedLevels, WaterIsNamedAndSurfacedAsTheBubblesAndSwimmerNeed) {
    int withWater = 0;
    for (const std::string& name : shippedScenes()) {
        SCOPED_TRACE(name);
        TempDir data;
        FlowGame g(data.path());
        g.open(name);
        auto waters = g.engine.findAll<Water_Behaviour>(true);
        if (waters.empty()) continue;
        ++withWater;
        EXPECT_NE(g.engine.findWithTag("WaterSurface"), nullptr) << "water without a surface";
        for (Water_Behaviour* w : waters) {
            EXPECT_EQ(w->object().name(), "Water");
            const Collider* zone = w->object().get<Collider>();
            ASSERT_NE(zone, nullptr);
            EXPECT_TRUE(zone->isTrigger());
        }
    }
    EXPECT_GE(withWater, 2) << "the sandbox and a lab level have water";
}

// With a switch off, nothing it governs is heard in any scene: with both off, silence; with
// only the effects off, at most the scene's music, at its own level.
TEST(ShippedLevels, EverySceneHonoursBothSoundSwitches) {
    for (const std::string& name : shippedScenes()) {
        for (bool musicToo : {true, false}) {
            SCOPED_TRACE(name + (musicToo ? ", both off" : ", effects off"));
            TempDir data;
            FlowGame g(data.path());
            g.store->setInt("SoundDisabled", 1);
            g.store->setInt("MusicDisabled", musicToo ? 1 : 0);
            Audio_Settings::isSoundDisabled = 0;  // as at launch, before any scene has read it
            g.open(name);
            g.seconds(1);
            int heard = 0;
            for (AudioSource* s : g.engine.findAll<AudioSource>())
                if (s->isPlaying() && s->volume() > 0) {
                    ++heard;
                    EXPECT_FALSE(musicToo) << s->object().name() << " plays at " << s->volume();
                    EXPECT_FLOAT_EQ(s->volume(), Audio_Settings::kMusicVolume) << s->object().name();
                }
            EXPECT_LE(heard, 1);
        }
    }
}

// Climbing Lab 3's ladder and holding up: the player stops on the top rung, level with the shelf
// the ladder leads to, instead of bobbing in the air above it, and steps off onto the shelf.
TEST(ShippedLevels, TheTopOfLabThreesLadderIsTheShelfItLeadsTo) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_3");
    Player_Base_Class& p = *g.player();
    SceneObject& ladder = g.need("Ladder_1");
    const Bounds shelf = g.need("Shelf_1").get<Collider>()->bounds();
    const float shelfTop = shelf.center.y + shelf.extents.y;
    const Bounds rungs = ladder.get<Collider>()->bounds();
    EXPECT_FLOAT_EQ(rungs.center.y + rungs.extents.y, shelfTop);
    p.object().setPosition({ladder.position().x, rungs.center.y - rungs.extents.y + 0.1f, 0});
    g.frames(5);
    g.input->queue({InputEvent::Kind::KeyDown, Key::UpArrow});
    g.seconds(3);
    for (int i = 0; i < 50; ++i) {
        g.frames(1);
        ASSERT_EQ(p.currentState, &p.climbState) << "left the ladder at " << p.feetHeight();
        ASSERT_NEAR(p.feetHeight(), shelfTop, 0.02f);
    }
    // A step to the right is onto the shelf, at its height.
    g.input->queue({InputEvent::Kind::KeyDown, Key::RightArrow});
    g.seconds(0.5);
    g.input->queue({InputEvent::Kind::KeyUp, Key::RightArrow});
    g.input->queue({InputEvent::Kind::KeyUp, Key::UpArrow});
    g.frames(1);
    EXPECT_NE(p.currentState, &p.climbState);
    EXPECT_GT(p.object().position().x, shelf.center.x - shelf.extents.x);
    EXPECT_NEAR(p.feetHeight(), shelfTop, 0.15f);
}

}  // namespace
}  // namespace booster::test
