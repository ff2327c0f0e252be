// Sources on the headless backend: play positions follow real time and pitch through the real
// frame loop, so "is playing" ends when the clip would have ended.
#include <gtest/gtest.h>

#include "Kit.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Errors.h"
#include "support/Support.h"

namespace booster {
namespace {

using test::clipOf;
using test::runSeconds;
using test::sourceWith;

// Plays clips of known length on the headless backend, runs the engine for a stretch of time, then
// checks whether each source still plays and where it stands. Most tests share this fixture, whose
// engine is declared before `audio` because the reference comes from adding the system to it. Ends
// are checked a little before and a little after the due moment, so no result hangs on the exact
// frame that crosses it. The tests after the fixture's build their own engine, to leave the audio
// system out or to load sources from a scene file.
struct HeadlessAudio : ::testing::Test {
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    Audio& audio = engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::Headless});
};

struct PitchCase {
    float pitch;
    double endsAt;  // seconds of real time for a 1 s clip
};

// Takes the parameter through WithParamInterface because HeadlessAudio already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class PitchTiming : public HeadlessAudio, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTiming, PlaysForTheClipLengthOverPitch) {
    const auto [pitch, endsAt] = GetParam();
    auto& s = sourceWith(engine, clipOf(1.0));
    s.setPitch(pitch);
    s.play();
    ASSERT_TRUE(s.isPlaying());
    runSeconds(engine, endsAt - 0.04);
    EXPECT_TRUE(s.isPlaying()) << "ended early at pitch " << pitch;
    // Position counts seconds of the clip, not of real time: at pitch 0.1, 9.96 s of running reach
    // 0.996, and at pitch 2, 0.46 s reach 0.92.
    EXPECT_NEAR(s.position(), (endsAt - 0.04) * pitch, 1e-6);
    runSeconds(engine, 0.06);
    EXPECT_FALSE(s.isPlaying()) << "still playing past the end at pitch " << pitch;
    // A finished source goes back to 0 instead of resting at the clip's length.
    EXPECT_EQ(s.position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTiming,
                         ::testing::Values(PitchCase{1.0f, 1.0}, PitchCase{0.1f, 10.0},
                                           PitchCase{2.0f, 0.5}));

TEST_F(HeadlessAudio, APitchChangeCountsFromTheMomentItIsMade) {
    // Slow motion drops the pitch of a sound that is already half through.
    auto& s = sourceWith(engine, clipOf(1.0));
    s.play();
    runSeconds(engine, 0.5);
    s.setPitch(0.1f);  // the remaining 0.5 s of clip now take 5 s
    // The first half keeps its old pitch: 0.5 + 4.9 * 0.1 = 0.99. Applying the new pitch to the
    // whole 5.4 s would give 0.54 instead.
    runSeconds(engine, 4.9);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.position(), 0.99, 1e-6);
    s.setPitch(1.0f);
    // The last 0.01 s of clip passes within 0.02 s at pitch 1; at pitch 0.1 it would need 0.1 s
    // and the source would still be playing.
    runSeconds(engine, 0.02);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(HeadlessAudio, PitchZeroHoldsTheSoundInPlace) {
    auto& s = sourceWith(engine, clipOf(1.0));
    s.play();
    runSeconds(engine, 0.2);
    // With pitch 0 the remaining 0.8 s of clip has no finite end, so the source must go on
    // counting as playing however long the engine runs.
    s.setPitch(0);
    runSeconds(engine, 30);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.position(), 0.2, 1e-6);
    s.setPitch(-3);  // counts as 0, never backwards
    EXPECT_EQ(s.pitch(), 0);
}

TEST_F(HeadlessAudio, GlobalPauseFreezesEverySourceAndItsEnd) {
    auto& a = sourceWith(engine, clipOf(1.0), "A");
    auto& b = sourceWith(engine, clipOf(1.0), "B");
    a.play();
    runSeconds(engine, 0.3);
    audio.setPaused(true);
    EXPECT_TRUE(audio.paused());
    b.play();  // started during the pause: waits for its end
    // Scaled time is stopped along with the sounds, and must be set back separately from the audio
    // pause below.
    engine.setTimeScale(0);
    runSeconds(engine, 5);
    EXPECT_TRUE(a.isPlaying()) << "a global pause only freezes a sound";
    EXPECT_NEAR(a.position(), 0.3, 1e-6);
    EXPECT_NEAR(b.position(), 0.0, 1e-6);
    audio.setPaused(false);
    engine.setTimeScale(1);
    // Takes `a` to 0.3 + 0.66 = 0.96 and the next run to 1.02, while `b`, which starts from 0 at
    // the resume, reaches only 0.72.
    runSeconds(engine, 0.66);
    EXPECT_TRUE(a.isPlaying());
    runSeconds(engine, 0.06);
    EXPECT_FALSE(a.isPlaying()) << "the paused 5 s must not count";
    EXPECT_TRUE(b.isPlaying());
    runSeconds(engine, 0.3);
    EXPECT_FALSE(b.isPlaying());
}

TEST_F(HeadlessAudio, PausingTwiceOrResumingWhenNotPausedChangesNothing) {
    auto& s = sourceWith(engine, clipOf(1.0));
    s.play();
    // Resuming without a pause must not shift the play position, which the final check would show.
    audio.setPaused(false);
    runSeconds(engine, 0.2);
    audio.setPaused(true);
    runSeconds(engine, 1);
    // If this call began the span anew, the first paused second would count as play: 0.2 + 1 is
    // past the end of the clip.
    audio.setPaused(true);  // must not restart the paused span
    runSeconds(engine, 1);
    audio.setPaused(false);
    EXPECT_NEAR(s.position(), 0.2, 1e-6);
}

TEST_F(HeadlessAudio, StopEndsAtOnceAndPlayStartsOver) {
    auto& s = sourceWith(engine, clipOf(1.0));
    s.play();
    runSeconds(engine, 0.6);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.position(), 0);
    runSeconds(engine, 0.2);
    s.play();
    // Had the source kept its place from before the stop, 0.6 + 0.9 would be past the end by now.
    runSeconds(engine, 0.9);
    EXPECT_TRUE(s.isPlaying()) << "a new play runs the whole clip again";
    s.play();  // restarts while playing
    runSeconds(engine, 0.5);
    EXPECT_NEAR(s.position(), 0.5, 1e-6);
}

TEST_F(HeadlessAudio, ALoopNeverEndsUntilLoopingIsSwitchedOff) {
    auto& s = sourceWith(engine, clipOf(1.0));
    s.setLoop(true);
    s.play();
    runSeconds(engine, 3.5);
    EXPECT_TRUE(s.isPlaying());
    // The position wraps at the clip's length: 3.5 s is three full passes and half of a fourth.
    EXPECT_NEAR(s.position(), 0.5, 1e-6);
    s.setLoop(false);  // the pass under way is the last
    // The end is measured within the current pass, 0.5 + 0.46 = 0.96 and then 1.02. Measured from
    // the first play, 3.5 s would already be over and the source would stop at once.
    runSeconds(engine, 0.46);
    EXPECT_TRUE(s.isPlaying());
    runSeconds(engine, 0.06);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(HeadlessAudio, OwnPauseHoldsThePlaceAndReadsAsNotPlaying) {
    auto& s = sourceWith(engine, clipOf(1.0));
    s.play();
    runSeconds(engine, 0.4);
    s.pause();
    // Unlike the global pause, under which a source still reads as playing, its own pause turns
    // isPlaying off; isPaused tells it from a stopped one.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    runSeconds(engine, 2);
    s.unpause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.position(), 0.4, 1e-6);
    runSeconds(engine, 0.56);
    EXPECT_TRUE(s.isPlaying());
    runSeconds(engine, 0.06);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(HeadlessAudio, NoClipOrAnInactiveSourceDoesNotPlay) {
    auto& none = sourceWith(engine, nullptr, "Empty");
    none.play();
    EXPECT_FALSE(none.isPlaying());

    auto& off = sourceWith(engine, clipOf(1.0), "Off");
    // Only the component is disabled here; its object stays active, and that alone is enough to
    // make play do nothing.
    off.setEnabled(false);
    off.play();
    EXPECT_FALSE(off.isPlaying());
}

TEST_F(HeadlessAudio, ChangingTheClipStopsTheSource) {
    auto& s = sourceWith(engine, clipOf(1.0));
    s.play();
    s.setClip(clipOf(2.0, "Longer"));
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // Runs past the old clip's 1 s, so still playing shows that the new 2 s length is in use.
    runSeconds(engine, 1.5);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(HeadlessAudio, SwitchingTheObjectOffOrRemovingItStops) {
    auto& s = sourceWith(engine, clipOf(1.0), "Off");
    s.play();
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());

    auto& r = sourceWith(engine, clipOf(1.0), "Removed");
    // Taken before the removal, since only the Ref is consulted afterwards and it must read as
    // empty before another frame has run.
    Ref<AudioSource> ref(&r);
    r.play();
    engine.remove(r.object());
    EXPECT_FALSE(ref) << "a removed source reads as absent at once";
    EXPECT_NO_THROW(runSeconds(engine, 0.1));
}

TEST_F(HeadlessAudio, PlayOnEnablePlaysEachTimeTheObjectComesOn) {
    auto& s = sourceWith(engine, clipOf(1.0));
    s.setPlayOnEnable(true);
    // The object is already active, so it has to go off and on again to trigger the play.
    s.object().setActive(false);
    s.object().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // Lets the clip run out, so the second switch-on has to start a finished source again.
    runSeconds(engine, 1.1);
    EXPECT_FALSE(s.isPlaying());
    s.object().setActive(false);
    s.object().setActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(HeadlessAudio, ActiveSourcesAreTheEnabledOnesOnActiveObjects) {
    auto& on = sourceWith(engine, clipOf(1.0), "On");
    auto& disabled = sourceWith(engine, clipOf(1.0), "Disabled");
    disabled.setEnabled(false);
    auto& hidden = sourceWith(engine, clipOf(1.0), "Hidden");
    hidden.object().setActive(false);
    auto& removed = sourceWith(engine, clipOf(1.0), "Removed");
    engine.remove(removed.object());
    auto& parent = engine.createObject("Parent");
    auto& child = engine.createObject("Child", &parent).add<AudioSource>();
    auto& second = on.object().add<AudioSource>();  // two on one object

    auto found = audio.activeSources();
    // The order matters in this comparison: sources come grouped by object, so `second` precedes
    // `child` although it was added last.
    EXPECT_EQ(found, (std::vector<AudioSource*>{&on, &second, &child}));
    // Only the parent is switched off; the child drops out through its ancestor, with no frame run
    // in between.
    parent.setActive(false);
    EXPECT_EQ(audio.activeSources(), (std::vector<AudioSource*>{&on, &second}));
}

TEST_F(HeadlessAudio, VolumeIsClampedAndHasNoDeviceToReach) {
    auto& s = sourceWith(engine, clipOf(1.0));
    s.setVolume(3);
    EXPECT_EQ(s.volume(), 1);
    s.setVolume(-1);
    EXPECT_EQ(s.volume(), 0);
    s.play();
    EXPECT_EQ(s.voice(), nullptr);
    EXPECT_FALSE(audio.hasDevice());
}

TEST_F(HeadlessAudio, ManySourcesPlayTogether) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 100; ++i) {
        // Lengths run from 1.005 to 1.995 s in steps of 0.01. The odd 5 ms keeps each of them off
        // the 1.48 s mark: clip 47 lasts 1.475 s and has ended, clip 48 lasts 1.485 s and still
        // plays.
        sources.push_back(&sourceWith(engine, clipOf(1.005 + i * 0.01), "S" + std::to_string(i)));
        sources.back()->play();
    }
    runSeconds(engine, 0.98);
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
    runSeconds(engine, 0.5);
    int playing = 0;
    for (auto* s : sources) playing += s->isPlaying();
    EXPECT_EQ(playing, 52);  // clips longer than 1.48 s: i >= 48
}

TEST(AudioWithoutSubsystem, SourcesStillKeepTimeByRealTime) {
    // Other folders' tests may leave the subsystem out; waiting for a sound must still end.
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    auto& s = sourceWith(engine, clipOf(0.5));
    s.play();
    runSeconds(engine, 0.46);
    EXPECT_TRUE(s.isPlaying());
    runSeconds(engine, 0.06);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioBackendNames, ReadTheTwoNames) {
    EXPECT_EQ(audioBackendByName("openal"), AudioBackend::OpenAL);
    EXPECT_EQ(audioBackendByName("headless"), AudioBackend::Headless);
    // An unknown name gives no value rather than a default backend, so the caller has to handle
    // it.
    EXPECT_EQ(audioBackendByName("OpenAL Soft"), std::nullopt);
}

// A scene file sets every field by name; the clip comes from the asset folder by name.
TEST(AudioSourceFromScene, FieldsAndClipByName) {
    test::TempDir dir;
    dir.write("scenes/Level.json", R"({"objects": [
        {"name": "World", "components": [{"type": "AudioSource", "fields": {
            "clip": "Level_Music", "volume": 0.2, "pitch": 1.5, "loop": true,
            "playOnEnable": true, "music": true}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"clip": null}}]}]})");
    // The clip has to be in place before the scene loads, because the name is looked up under this
    // engine's asset folder, here the temporary one.
    std::filesystem::create_directories(dir / "audio");
    std::filesystem::copy_file(test::assetsDir() / "audio" / "Level_Music.wav",
                               dir / "audio" / "Level_Music.wav");
    Engine engine{EngineConfig{dir.path(), 1, false}};
    // Must come before the load, which needs the registered type to make sense of "AudioSource"
    // and its fields.
    registerAudioTypes(engine.types());
    engine.addSystem<Audio>(engine);
    engine.loadSceneFile(dir / "scenes" / "Level.json");

    auto* music = engine.find("World")->get<AudioSource>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name(), "Level_Music");
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    EXPECT_FLOAT_EQ(music->pitch(), 1.5f);
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->music());
    // No frame has run yet, so loading the scene has itself switched the object on and started the
    // sound.
    EXPECT_TRUE(music->isPlaying()) << "playOnEnable";
    // An explicit null is a valid clip field and leaves the source empty, unlike a name with no
    // file behind it.
    EXPECT_EQ(engine.find("Quiet")->get<AudioSource>()->clip(), nullptr);

    EXPECT_TRUE(invokeOperation(*engine.find("World"), "Stop"));
    EXPECT_FALSE(music->isPlaying());
}

TEST(AudioSourceFromScene, AMissingClipIsALoadErrorNamingSceneClipAndFile) {
    test::TempDir dir;
    auto scene = dir.write("scenes/Level.json", R"({"objects": [
        {"name": "Crate", "components": [{"type": "AudioSource", "fields": {"clip": "Crate_Brake"}}]}]})");
    // No Audio system is added: a missing clip is found while loading the scene, not when
    // something tries to play it.
    Engine engine{EngineConfig{dir.path(), 1, false}};
    registerAudioTypes(engine.types());
    try {
        engine.loadSceneFile(scene);
        // Reached only if the load did not throw; without it a silent success would pass the test.
        FAIL() << "expected a LoadError";
    } catch (const LoadError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Level.json"), std::string::npos) << m;
        // The place in the scene is given as a JSON Pointer: first object, first component, its
        // `clip` field.
        EXPECT_NE(m.find("/objects/0/components/0/fields/clip"), std::string::npos) << m;
        EXPECT_NE(m.find("\"Crate_Brake\""), std::string::npos) << m;
        EXPECT_NE(m.find("audio/Crate_Brake.wav"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace booster
