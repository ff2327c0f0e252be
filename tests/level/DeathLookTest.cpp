// A death as the player sees it, in a real level through the real frame loop: the struck frames
// and the sting on the spot, the camera left where it was, and the reload exactly 3 s later.
#include <gtest/gtest.h>

#include "level/FlowGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"

namespace booster::test {
namespace {

struct DeathGame : DataDir, FlowGame {
    DeathGame() : FlowGame(dir.path()) {}
    AudioSource& sound(const char* child) { return *player()->object().child(child)->get<AudioSource>(); }
};

TEST(DeathLook, StruckOnTheSpotWithTheStingThenTheReloadAfterThreeSeconds) {
    DeathGame g;
    g.open("Lab_Level_1");
    g.seconds(0.5);
    AudioSource& music = *g.need("World").get<AudioSource>();
    ASSERT_TRUE(music.isPlaying());
    Ref<SceneObject> before(&g.player()->object());
    SceneObject& camera = g.need("CM_Camera");

    g.player()->startRoutine(g.player()->KillPlayer());
    g.frames(1);
    const Vec3 view = camera.position();
    EXPECT_EQ(g.player()->object().get<SpriteRenderer>()->sprite->name, "player_death/struck_0");
    EXPECT_TRUE(g.sound("DeathSting").isPlaying());
    EXPECT_TRUE(g.sound("DeathSound").isPlaying());
    EXPECT_FALSE(music.isPlaying()) << "the sting is heard over silence";
    const float startY = g.player()->object().position().y;
    g.seconds(0.3);
    EXPECT_GT(g.player()->object().position().y, startY) << "the body pops up in view before it drops";

    g.seconds(1.2);
    EXPECT_EQ(g.player()->object().get<SpriteRenderer>()->sprite->name, "player/dead_0");
    EXPECT_LT(g.player()->object().position().y, startY) << "and falls through the level";
    EXPECT_EQ(camera.position(), view) << "the camera stays where the player died";

    g.seconds(1.4);  // 2.9 s after the death
    EXPECT_TRUE(before) << "the level reloads no sooner than 3 s after the death";
    g.seconds(0.2);
    EXPECT_FALSE(before);
    ASSERT_NE(g.player(), nullptr);
    EXPECT_EQ(g.player()->health, 100);
}

TEST(DeathLook, TheStingSilencesTheMusicOfABossChamberToo) {
    DeathGame g;
    g.open("Lab_Level_5");
    // Into the chambers: the boss's music takes over from the level's.
    g.player()->object().setPosition(g.need("Core_Entrance").position() + Vec3{0.2f, 0, 0});
    g.seconds(0.2);
    AudioSource& chamber = *g.need("Chamber_Music").get<AudioSource>();
    ASSERT_TRUE(chamber.isPlaying());

    g.player()->startRoutine(g.player()->KillPlayer());
    g.frames(1);
    EXPECT_TRUE(g.sound("DeathSting").isPlaying());
    EXPECT_FALSE(chamber.isPlaying());
}

}  // namespace
}  // namespace booster::test
