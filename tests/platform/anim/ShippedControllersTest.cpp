/*
 * Runs the controllers in the game's asset folder on a real engine, to catch files that no longer
 * fit the code or the sprites. The fixture registers the component types, and its helper builds an
 * object with a renderer, a recording component and an animator. Tests then set flags, step the
 * engine and look at the state name, the sprite, the colour or the recorded calls. Flags take
 * effect when frames run, so checks on the animation follow a run of at least one frame.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Support.h"

namespace booster::test {
namespace {

// Stands in for the game components that the shipped animations call.
class Listener : public Component {
  public:
    // Names of the operations called, in call order. The tests compare the whole list, so a
    // missing, repeated or misplaced event fails.
    std::vector<std::string> calls;
    void record(const char* what) { calls.emplace_back(what); }
    void PlayCrackSound() { record("PlayCrackSound"); }
    // Clearing both flags is what lets the platform return to "Intact". The animator has to sit on
    // the same object, as it does in those built by make().
    void BreakPlatform() {
        record("BreakPlatform");
        get<Animator>()->setBool("isBreaking", false);
        get<Animator>()->setBool("isBreakingFast", false);
    }
    void SpawnRealCratePrefab() { record("SpawnRealCratePrefab"); }
    // Clears the flag that started the sneeze, so that the animator can go on to another state
    // once the event has fired.
    void FinishSneeze() {
        record("FinishSneeze");
        get<Animator>()->setBool("isSneezing", false);
    }
    void PlayClimbSound() { record("PlayClimbSound"); }
    void PlayIntroSound() { record("PlayIntroSound"); }
    void LoadMainMenu() { record("LoadMainMenu"); }
    void ReturnToMainMenu() { record("ReturnToMainMenu"); }
    // Animation events find their operation by these registered names, so a name must match the
    // text in the controller files exactly.
    static void describe(TypeBuilder<Listener>& t) {
        t.operation("PlayCrackSound", &Listener::PlayCrackSound)
            .operation("BreakPlatform", &Listener::BreakPlatform)
            .operation("SpawnRealCratePrefab", &Listener::SpawnRealCratePrefab)
            .operation("FinishSneeze", &Listener::FinishSneeze)
            .operation("PlayClimbSound", &Listener::PlayClimbSound)
            .operation("PlayIntroSound", &Listener::PlayIntroSound)
            .operation("LoadMainMenu", &Listener::LoadMainMenu)
            .operation("ReturnToMainMenu", &Listener::ReturnToMainMenu);
    }
};

// The controllers the game ships, on the game's own sprites.
class ShippedControllers : public ::testing::Test {
  protected:
    // The engine member is already built when this body runs, although it is declared further
    // down. The types are registered here so that make() can add the components and load
    // controllers.
    ShippedControllers() {
        registerAnimTypes(engine.types());
        registerRenderTypes(engine.types());
        engine.types().add<Listener>("Listener");
    }
    // Gives back a reference to a component that belongs to the new object, so it must not be used
    // after that object is removed from the engine.
    Animator& make(const std::string& controller) {
        auto& o = engine.createObject(controller);
        o.add<SpriteRenderer>();
        o.add<Listener>();
        auto& a = o.add<Animator>();
        a.setController(engine.assets().get<AnimatorController>(controller));
        return a;
    }
    Engine engine{EngineConfig{assetsDir(), 1, false}};
};

TEST_F(ShippedControllers, EveryControllerFileLoads) {
    int files = 0;
    // The iterator throws if the folder does not exist. Files with other extensions are passed
    // over, and the stem of the file name serves as the asset name.
    for (auto& entry : std::filesystem::directory_iterator(assetsDir() / "anim")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string name = entry.path().stem().string();
        EXPECT_NO_THROW(engine.assets().get<AnimatorController>(name)) << name;
    }
    // Without this check an empty folder would pass, since the loop would have nothing to test.
    EXPECT_GT(files, 0);
}

TEST_F(ShippedControllers, AnimationsCallTheGameAtTheirEvents) {
    struct Case {
        const char* controller;
        std::vector<const char*> flags;  // set true before the first frame
        double seconds;
        std::vector<std::string> calls;
        const char* endState;
    };
    // The same platform is run twice: the slow break cracks twice before it gives way, the fast
    // one only once. Both end in "Intact" because the listener clears the flags. "Parachute_Drop"
    // stays in "Landing", as its operation only records the call.
    const Case cases[] = {
        {"Breaking_Platform",
         {"isBreaking"},
         1.5,
         {"PlayCrackSound", "PlayCrackSound", "BreakPlatform"},
         "Intact"},
        {"Breaking_Platform", {"isBreakingFast"}, 1.5, {"PlayCrackSound", "BreakPlatform"}, "Intact"},
        {"Parachute_Drop", {"isGrounded"}, 1.5, {"SpawnRealCratePrefab"}, "Landing"},
        {"Infected_Person", {"isSneezing"}, 1.5, {"FinishSneeze"}, "Walk"},
        {"Game_Intro", {}, 4, {"PlayIntroSound", "LoadMainMenu"}, "Intro"},
        {"Game_Ending", {}, 7, {"PlayIntroSound", "ReturnToMainMenu"}, "Ending"},
        {"Player_AnimationController",
         {"isClimbing"},
         1,
         {"PlayClimbSound", "PlayClimbSound", "PlayClimbSound"},
         "Climb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        // A new object for each case means a listener with an empty list and an animator with none
        // of the earlier flags set.
        auto& a = make(c.controller);
        for (const char* f : c.flags) a.setBool(f, true);
        runSeconds(engine, c.seconds);
        EXPECT_EQ(a.object().get<Listener>()->calls, c.calls);
        EXPECT_EQ(a.currentStateName(), c.endState);
        // Has to come last, because a and its listener go with the object. Removing it also keeps
        // earlier cases from animating alongside later ones.
        engine.remove(a.object());
    }
}

TEST_F(ShippedControllers, APersonCuredMidSneezeStillFinishesTheSneeze) {
    auto& a = make("Infected_Person");
    a.setBool("isSneezing", true);
    runSeconds(engine, 0.3);
    // isSneezing is still true at this point, since only the FinishSneeze event clears it. The
    // healed flag must not cut the clip off before that event.
    a.setBool("isHealed", true);
    runSeconds(engine, 1);
    // Exactly one entry: the event is neither lost to the cure nor fired a second time.
    EXPECT_EQ(a.object().get<Listener>()->calls, (std::vector<std::string>{"FinishSneeze"}));
    EXPECT_EQ(a.currentStateName(), "Healed");
}

TEST_F(ShippedControllers, PlayerStatesFollowTheFlagsTheMovementStatesSet) {
    // The same states in each look: the player's own frames, or the hazmat suit's.
    for (const char* name : {"Player_AnimationController", "Hazmat_AnimationController"}) {
        SCOPED_TRACE(name);
        // One side has to be a std::string, because comparing two const char pointers would
        // compare addresses and not text.
        const std::string sheet = name == std::string("Player_AnimationController") ? "player/" : "hazmat/";
        auto& a = make(name);
        struct Step {
            std::vector<std::pair<const char*, bool>> flags;
            const char* state;
            const char* frame;
        };
        // The steps build on each other, as a flag keeps its value until a later step changes it.
        // In the "Attack" step isSwimming is still true from the step before, which shows that
        // attacking takes precedence.
        const Step steps[] = {
            {{}, "Idle", "idle_0"},
            {{{"isWalking", true}}, "Walk", "walk_0"},
            {{{"isWalking", false}, {"isJumping", true}}, "Jump", "jump_0"},
            {{{"isJumping", false}, {"isClimbing", true}}, "Climb", "climb_0"},
            {{{"isClimbing", false}, {"isSwimming", true}}, "Swim", "swim_0"},
            {{{"isAttacking", true}}, "Attack", "attack_0"},  // over swimming
            {{{"isAttacking", false}, {"isSwimming", false}}, "Idle", "idle_0"},
            // Quicksand: walking and jumping off, death on.
            {{{"isWalking", true}}, "Walk", "walk_0"},
            {{{"isWalking", false}, {"isJumping", false}, {"isDead", true}}, "Dead", "dead_0"},
        };
        for (const Step& s : steps) {
            for (auto& [flag, value] : s.flags) a.setBool(flag, value);
            // A single frame must be enough both to change the state and to put the first sprite
            // of its clip on the renderer.
            runFrames(engine, 1);
            EXPECT_EQ(a.currentStateName(), s.state);
            ASSERT_NE(a.object().get<SpriteRenderer>()->sprite, nullptr);
            // The player's own death opens on the struck frames before it lies still.
            const bool struck = sheet == "player/" && s.state == std::string("Dead");
            // For "Walk" this expects "player/walk_0" or "hazmat/walk_0". Only the player's "Dead"
            // step departs from that pattern.
            EXPECT_EQ(a.object().get<SpriteRenderer>()->sprite->name,
                      struck ? std::string("player_death/struck_0") : sheet + s.frame);
        }
    }
}

TEST_F(ShippedControllers, TheDrysuitFlagGivesThePlayerTheDrysuitsFramesInEveryState) {
    auto& a = make("Player_AnimationController");
    a.setBool("hasDrysuit", true);
    // The empty entry sets nothing and so tests the idle state. The other flags pile up, and by
    // the last round all of them are on.
    for (const char* flag :
         {"", "isWalking", "isJumping", "isClimbing", "isSwimming", "isAttacking", "isDead"}) {
        SCOPED_TRACE(flag);
        if (*flag) a.setBool(flag, true);
        runFrames(engine, 1);
        // "_Drysuit" has 8 characters, so it must stand at the end: in "Walk_Drysuit", 12 long, it
        // is found at 12 - 8 = 4. The rfind with position 0 below tests for a prefix.
        EXPECT_EQ(a.currentStateName().rfind("_Drysuit"), a.currentStateName().size() - 8);
        EXPECT_EQ(a.object().get<SpriteRenderer>()->sprite->name.rfind("drysuit/", 0), 0u);
    }
    // And off again (a new attempt): back to the player's own.
    a.setBool("hasDrysuit", false);
    runFrames(engine, 1);
    // isDead was left on by the loop, so taking the drysuit off leads to the plain "Dead" state
    // and not to "Idle".
    EXPECT_EQ(a.currentStateName(), "Dead");
    // The hazmat suit shows over a drysuit.
    a.setBool("hasDrysuit", true);
    // The new controller sees both isDead and hasDrysuit, which were set under the old one.
    a.setController(engine.assets().get<AnimatorController>("Hazmat_AnimationController"));
    runFrames(engine, 1);
    EXPECT_EQ(a.object().get<SpriteRenderer>()->sprite->name, "hazmat/dead_0");
}

TEST_F(ShippedControllers, SuitReplacementKeepsTheFlagsOn) {
    auto& a = make("Player_AnimationController");
    a.setBool("isWalking", true);
    runFrames(engine, 3);
    a.setController(engine.assets().get<AnimatorController>("Hazmat_AnimationController"));
    runFrames(engine, 1);
    // isWalking is not set again after the swap, so "Walk" can only come from the flag carried
    // over.
    EXPECT_EQ(a.currentStateName(), "Walk");
}

TEST_F(ShippedControllers, FadeGoesFromOpaqueBlackToClearInASecond) {
    auto& a = make("Fade");
    auto& r = *a.object().get<SpriteRenderer>();
    runFrames(engine, 1);
    EXPECT_EQ(r.color, (Color{0, 0, 0, 1}));
    // 25 frames for 0.5 s makes 0.02 s a frame. The frame run before these still shows the clip at
    // time 0, so the fade is now exactly half done.
    runFrames(engine, 25);  // 0.5 s
    EXPECT_NEAR(r.color.a, 0.5f, 1e-3);
    // Goes to 55 frames after the first, about 1.1 s, so the check also covers the clip holding
    // its last colour once it is over.
    runFrames(engine, 30);
    EXPECT_EQ(r.color, (Color{0, 0, 0, 0}));
}

TEST_F(ShippedControllers, HealthBarBlinksWhileHealthIsLow) {
    auto& a = make("Health_Bar");
    auto& r = *a.object().get<SpriteRenderer>();
    runFrames(engine, 1);
    EXPECT_EQ(r.color, Color::white());
    a.setBool("isHealthLow", true);
    // Anything that is not exactly white counts as red, including a blend between the two colours
    // if there is one.
    int red = 0, white = 0;
    for (int i = 0; i < 50; ++i) {  // 1 s
        runFrames(engine, 1);
        (r.color == Color::white() ? white : red) += 1;
    }
    // Of 50 frames each colour must take at least 16. That rules out a bar stuck on one colour
    // without fixing the exact rhythm of the blink.
    EXPECT_GT(red, 15);
    EXPECT_GT(white, 15);
    a.setBool("isHealthLow", false);
    // One frame has to bring white back, wherever in the blink the flag was cleared.
    runFrames(engine, 1);
    EXPECT_EQ(r.color, Color::white());
}

}  // namespace
}  // namespace booster::test
