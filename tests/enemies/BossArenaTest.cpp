// The boss arena played from its committed input script, as `booster --headless --scene
// Boss_Arena --seed 7 --input assets/input/playthrough/Boss_Arena.txt` plays it: the boss is
// beaten with the barrel and the player reaches the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "app/Setup.h"
#include "enemies/Boss_Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "player/Player_Base_Class.h"
#include "support/Support.h"
#include "world/Make_Spawner.h"

namespace booster::test {
namespace {

constexpr std::uint64_t kSeed = 7;
constexpr double kDt = 0.02;

struct Arena {
    explicit Arena(const std::filesystem::path& dataDir) : engine(EngineConfig{assetsDir(), kSeed, true}) {
        app::registerAllTypes(engine.types());
        app::Options o;
        o.headless = true;
        o.dt = kDt;
        app::setUpSubsystems(engine, o, dataDir);
        engine.loadSceneNow("Boss_Arena");
    }
    SceneObject* any(const std::string& name) const {
        for (SceneObject* o : engine.objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    Engine engine;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// BOOSTER_BOSS_TRACE=N prints the player, the boss and its state every N frames, for whoever
// re-tunes the script.
TEST(BossArena, TheScriptBeatsTheBossWithTheBarrelAndReachesTheGoal) {
    TempDir data;
    Arena a(data.path());
    const auto script = assetsDir() / "input" / "playthrough" / "Boss_Arena.txt";
    a.engine.system<Input>()->loadScriptText(readFile(script), script.string());
    const char* traceEnv = std::getenv("BOOSTER_BOSS_TRACE");
    const int every = traceEnv ? std::max(1, std::atoi(traceEnv)) : 0;

    SceneObject* boss = a.any("Boss");
    ASSERT_NE(boss, nullptr);
    const Ref<SceneObject> bossRef(boss);
    Boss_Behaviour* behaviour = boss->get<Boss_Behaviour>();
    bool died = false, shed = false, reachedThird = false, brokeBarricade = false;
    int frame = 0;
    for (; frame < 12000; ++frame) {
        a.engine.frame(kDt);
        ASSERT_FALSE(a.engine.fatalError()) << *a.engine.fatalError();
        SceneObject* player = a.engine.find("Player");
        if (bossRef.get()) {
            died = died || behaviour->currentState == bossState::die;
            shed = shed || behaviour->isSheddingVirus;
            reachedThird = reachedThird || !behaviour->canBreakRocks;
        }
        brokeBarricade = brokeBarricade || !a.any("Barricade_1");
        if (every && frame % every == 0 && player) {
            const Vec3 p = player->position();
            const auto* pc = player->get<Player_Base_Class>();
            if (bossRef.get() && boss->activeInHierarchy())
                std::printf("%d: player %.2f %.2f hp %.0f | boss %.2f %.2f state %d%s\n", frame + 1, p.x, p.y,
                            pc->health, boss->position().x, boss->position().y,
                            static_cast<int>(behaviour->currentState), behaviour->isChangingState ? "*" : "");
            else
                std::printf("%d: player %.2f %.2f hp %.0f\n", frame + 1, p.x, p.y, pc->health);
        }
        // The goal takes the player out of play (a dying player stays in it until the reload);
        // the boss's remains go two seconds after the explosion.
        if (player && !player->get<Player_Base_Class>()->isInputEnabled &&
            player->get<Player_Base_Class>()->health > 0 && !bossRef.get())
            break;
    }
    EXPECT_TRUE(brokeBarricade);
    EXPECT_TRUE(shed) << "the boss never reached the second chamber";
    EXPECT_TRUE(reachedThird) << "the boss never reached the third chamber";
    EXPECT_TRUE(died) << "the boss never touched the barrel";
    EXPECT_EQ(bossRef.get(), nullptr) << "the boss did not fall apart";
    SceneObject* player = a.engine.find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->get<Player_Base_Class>()->health, 0);
    EXPECT_FALSE(player->get<Player_Base_Class>()->isInputEnabled) << "the goal was not reached";
    EXPECT_NE(a.engine.find("Level_Complete"), nullptr);
}

}  // namespace
}  // namespace booster::test
