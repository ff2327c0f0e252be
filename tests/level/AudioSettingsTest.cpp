// The music and sound mute switches, the sound switch of objects enabled later, and the retro
// filter switch: what they apply, what they show and what they store.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "level/Audio_Settings.h"
#include "level/FlowGame.h"
#include "level/Set_Audio_State.h"
#include "level/Toggle_TV_Filter.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/ui/Text.h"

namespace booster::test {
namespace {

// Music, one effect, and two sources that no apply may touch: one on an inactive object, one
// switched off. The pause menu gets the music and the camera's filter as a level would give them.
const char* const kScene = R"({"objects": [
  {"name": "GUI_Camera", "components": [{"type": "Camera"}, {"type": "PostProcessLayer", "enabled": false}]},
  {"name": "World", "components": [{"type": "AudioSource", "fields": {"clip": "Level_Music", "loop": true,
      "playOnEnable": true, "volume": 0.35, "music": true}}]},
  {"name": "Door_Sound", "components": [{"type": "AudioSource", "fields": {"clip": "Door", "volume": 0.5}}]},
  {"name": "Hidden_Sound", "active": false, "components": [{"type": "AudioSource", "fields": {"volume": 0.5}}]},
  {"name": "Off_Sound", "components": [{"type": "AudioSource", "enabled": false, "fields": {"volume": 0.5}}]},
  {"template": "Pause_Menu", "override": {"Audio_Settings": {"musicSource": "World"},
                                          "Toggle_TV_Filter": {"ppLayer": "GUI_Camera"}}}
]})";

struct SettingsScene {
    // `before` is written to the store before the scene starts, as a previous run left it.
    explicit SettingsScene(const TempDir& data, const char* scene = kScene,
                           std::vector<std::pair<const char*, int>> before = {})
        : g(data.path()) {
        Audio_Settings::isSoundDisabled = 0;
        for (auto& [key, value] : before) g.store->setInt(key, value);
        g.engine.loadSceneFile(data.write("Settings.json", scene), 2, "Settings");
        g.frames(2);
    }
    float volume(const std::string& object) const { return g.need(object).get<AudioSource>()->volume(); }
    std::string caption(const std::string& button) const {
        return g.need(button).child("Label")->get<Text>()->text();
    }
    bool filterOn() const { return g.need("GUI_Camera").get<PostProcessLayer>()->enabled(); }
    std::optional<int> stored(const char* key) const {
        return g.store->hasKey(key) ? std::optional<int>(g.store->getInt(key)) : std::nullopt;
    }
    void openMenu() {
        g.need("Pause_Panel").setActive(true);
        g.frames(1);
    }

    FlowGame g;
};

TEST(AudioSettings, StoredSwitchesSetCaptionsAndVolumesAtStartAndAreWrittenBack) {
    struct Case {
        std::optional<int> music, sound;  // stored before the run; none: absent, a first launch
        const char* musicCaption;
        const char* soundCaption;
        float musicVolume, effectVolume;
    };
    for (const Case& c :
         {Case{std::nullopt, std::nullopt, "MUSIC: ON", "SOUNDS: ON", 0.2f, 1},
          Case{1, 0, "MUSIC: OFF", "SOUNDS: ON", 0, 1}, Case{0, 1, "MUSIC: ON", "SOUNDS: OFF", 0.2f, 0},
          Case{1, 1, "MUSIC: OFF", "SOUNDS: OFF", 0, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "music " << c.music.value_or(-1) << ", sound " << c.sound.value_or(-1));
        TempDir data;
        std::vector<std::pair<const char*, int>> before;
        if (c.music) before.emplace_back("MusicDisabled", *c.music);
        if (c.sound) before.emplace_back("SoundDisabled", *c.sound);
        SettingsScene s(data, kScene, before);
        EXPECT_EQ(s.caption("Music_Button"), c.musicCaption);
        EXPECT_EQ(s.caption("Sounds_Button"), c.soundCaption);
        EXPECT_FLOAT_EQ(s.volume("World"), c.musicVolume);
        EXPECT_FLOAT_EQ(s.volume("Door_Sound"), c.effectVolume);
        EXPECT_FLOAT_EQ(s.volume("Hidden_Sound"), 0.5f);
        EXPECT_FLOAT_EQ(s.volume("Off_Sound"), 0.5f);
        EXPECT_EQ(Audio_Settings::isSoundDisabled, c.sound.value_or(0));
        // Written at start, so a first launch leaves both keys behind.
        EXPECT_EQ(s.stored("MusicDisabled"), c.music.value_or(0));
        EXPECT_EQ(s.stored("SoundDisabled"), c.sound.value_or(0));
        EXPECT_FALSE(s.filterOn());
    }
}

TEST(AudioSettings, TheSwitchesFlipApplyToEveryActiveSourceAndStore) {
    TempDir data;
    SettingsScene s(data);
    s.openMenu();

    // Muting the effects leaves the music at its own level.
    s.g.click("Sounds_Button");
    EXPECT_EQ(s.caption("Sounds_Button"), "SOUNDS: OFF");
    EXPECT_FLOAT_EQ(s.volume("Door_Sound"), 0);
    EXPECT_FLOAT_EQ(s.volume("World"), 0.2f);
    EXPECT_EQ(s.stored("SoundDisabled"), 1);
    EXPECT_EQ(Audio_Settings::isSoundDisabled, 1);

    s.g.click("Music_Button");
    EXPECT_EQ(s.caption("Music_Button"), "MUSIC: OFF");
    EXPECT_FLOAT_EQ(s.volume("World"), 0);
    EXPECT_EQ(s.stored("MusicDisabled"), 1);

    // Each apply looks afresh: a source switched on since is caught, the music stays muted.
    s.g.need("Hidden_Sound").setActive(true);
    s.g.click("Sounds_Button");
    EXPECT_EQ(s.caption("Sounds_Button"), "SOUNDS: ON");
    EXPECT_FLOAT_EQ(s.volume("Door_Sound"), 1);
    EXPECT_FLOAT_EQ(s.volume("Hidden_Sound"), 1);
    EXPECT_FLOAT_EQ(s.volume("Off_Sound"), 0.5f);
    EXPECT_FLOAT_EQ(s.volume("World"), 0);
    EXPECT_EQ(s.stored("SoundDisabled"), 0);

    s.g.click("Music_Button");
    EXPECT_EQ(s.caption("Music_Button"), "MUSIC: ON");
    EXPECT_FLOAT_EQ(s.volume("World"), 0.2f);
    EXPECT_EQ(s.stored("MusicDisabled"), 0);

    // The choice carries over to the next scene's settings.
    s.g.click("Sounds_Button");
    s.g.engine.loadSceneFile(data.write("Next.json", kScene), 3, "Next");
    s.g.frames(2);
    EXPECT_FLOAT_EQ(s.volume("Door_Sound"), 0);
    EXPECT_EQ(s.caption("Sounds_Button"), "SOUNDS: OFF");
}

TEST(AudioSettings, WithoutAMusicSourceOnlyTheEffectsAreSet) {
    TempDir data;
    SettingsScene s(data, R"({"objects": [
      {"name": "Door_Sound", "components": [{"type": "AudioSource", "fields": {"volume": 0.5}}]},
      {"template": "Pause_Menu"}]})");
    Audio_Settings& settings = *s.g.need("Pause_Menu").get<Audio_Settings>();
    EXPECT_FLOAT_EQ(s.volume("Door_Sound"), 1);
    settings.ToggleMusic();
    EXPECT_FLOAT_EQ(s.volume("Door_Sound"), 1);
    EXPECT_EQ(s.caption("Music_Button"), "MUSIC: OFF");
    settings.ToggleSFX();
    EXPECT_FLOAT_EQ(s.volume("Door_Sound"), 0);
}

TEST(SetAudioState, AMusicSourceSwitchedOnLaterTakesTheMusicSwitchNotTheEffectsOne) {
    for (int musicOff : {0, 1}) {
        TempDir data;
        SettingsScene s(data, kScene, {{"MusicDisabled", musicOff}});
        Audio_Settings& settings = *s.g.need("Pause_Menu").get<Audio_Settings>();
        // A second music source, as a boss's chambers switch on over the level's.
        SceneObject& chamber = s.g.engine.createObject("Chamber_Music");
        chamber.setActive(false);
        auto& music = chamber.add<AudioSource>();
        music.setMusic(true);
        music.setVolume(0.35f);
        chamber.add<Set_Audio_State>();
        chamber.setActive(true);
        const float expected = musicOff ? 0.0f : Audio_Settings::kMusicVolume;
        EXPECT_FLOAT_EQ(music.volume(), expected) << "music off " << musicOff;

        // Playing, it follows both switches as the level's music does.
        music.play();
        settings.ToggleSFX();
        EXPECT_FLOAT_EQ(music.volume(), expected) << "music off " << musicOff;
        settings.ToggleMusic();
        EXPECT_FLOAT_EQ(music.volume(), musicOff ? Audio_Settings::kMusicVolume : 0.0f)
            << "music off " << musicOff;
    }
}

TEST(SetAudioState, AnObjectEnabledLaterTakesTheSoundSwitchEachTimeSkippingRemovedSources) {
    TempDir data;
    SettingsScene s(data, kScene, {{"SoundDisabled", 1}});
    Audio_Settings& settings = *s.g.need("Pause_Menu").get<Audio_Settings>();

    // Made while the effects are muted, as a spawner would.
    SceneObject& spawned = s.g.engine.createObject("Spawned");
    auto& a = spawned.add<AudioSource>();
    auto& b = spawned.add<AudioSource>();
    auto& state = spawned.add<Set_Audio_State>();
    EXPECT_FALSE(state.isFirstEnable);
    EXPECT_EQ(state.audioSources.size(), 2u);
    EXPECT_FLOAT_EQ(a.volume(), 0);
    EXPECT_FLOAT_EQ(b.volume(), 0);

    // Switched off, the effects turned on meanwhile: the next enable follows.
    spawned.setActive(false);
    settings.ToggleSFX();
    EXPECT_FLOAT_EQ(a.volume(), 0);  // an inactive object is not reached by the settings
    spawned.setActive(true);
    EXPECT_FLOAT_EQ(a.volume(), 1);
    EXPECT_FLOAT_EQ(b.volume(), 1);

    // A source removed in between is skipped.
    spawned.setActive(false);
    s.g.engine.remove(a);
    s.g.frames(1);
    settings.ToggleSFX();
    spawned.setActive(true);
    EXPECT_FLOAT_EQ(b.volume(), 0);
}

// The filter switch where a level has it (the pause menu, told the camera's filter) and where the
// camera carries it itself.
const char* const kCameraWithSwitch = R"({"objects": [
  {"name": "GUI_Camera", "components": [{"type": "Camera"}, {"type": "PostProcessLayer", "enabled": false},
                                        {"type": "Toggle_TV_Filter"}]}]})";

TEST(TVFilter, TheChoiceIsStoredAndSwitchesTheFilterOnWhenTheNextRunStarts) {
    for (const char* scene : {kScene, kCameraWithSwitch}) {
        SCOPED_TRACE(scene == kScene ? "pause menu" : "on the camera");
        TempDir data;
        {
            SettingsScene s(data, scene);
            EXPECT_FALSE(s.filterOn());
            EXPECT_EQ(s.stored("isPostEnabled"), std::nullopt);  // only a toggle writes it
            Toggle_TV_Filter& toggle = *s.g.engine.findAll<Toggle_TV_Filter>().at(0);
            toggle.TogglePost();
            EXPECT_TRUE(s.filterOn());
            EXPECT_EQ(s.stored("isPostEnabled"), 1);
            s.g.frames(1);  // the store reaches the disk at the end of the frame
        }
        {
            SettingsScene s(data, scene);
            EXPECT_TRUE(s.filterOn());
            Toggle_TV_Filter& toggle = *s.g.engine.findAll<Toggle_TV_Filter>().at(0);
            toggle.TogglePost();
            EXPECT_FALSE(s.filterOn());
            EXPECT_EQ(s.stored("isPostEnabled"), 0);
            s.g.frames(1);
        }
        SettingsScene s(data, scene);
        EXPECT_FALSE(s.filterOn());
    }
}

TEST(TVFilter, ThePauseMenusSwitchTogglesTheCamerasFilter) {
    TempDir data;
    SettingsScene s(data);
    s.openMenu();
    s.g.click("Filter_Button");
    EXPECT_TRUE(s.filterOn());
    s.g.click("Filter_Button");
    EXPECT_FALSE(s.filterOn());
    EXPECT_EQ(s.stored("isPostEnabled"), 0);
}

TEST(SettingsPanel, TheMainMenusSwitchesShowTheStoredStateAndTheirChoiceHoldsInTheNextScene) {
    TempDir data;
    FlowGame g(data.path());
    Audio_Settings::isSoundDisabled = 0;
    g.store->setInt("SoundDisabled", 1);
    std::ifstream in(assetsDir() / "scenes" / "Main_Menu.json");
    Json menu = Json::parse(in);
    for (Json& o : menu["objects"])
        if (o.value("name", "") == "GUI_Camera")
            o["components"].push_back({{"type", "PostProcessLayer"}, {"enabled", false}});
    menu["objects"].push_back(
        {{"template", "Settings_Panel"}, {"override", {{"Toggle_TV_Filter", {{"ppLayer", "GUI_Camera"}}}}}});
    g.engine.loadSceneFile(data.write("Menu.json", menu.dump()), 1, "Main_Menu");
    g.frames(2);
    auto caption = [&](const char* b) { return g.need(b).child("Label")->get<Text>()->text(); };
    EXPECT_EQ(caption("Music_Button"), "MUSIC: ON");
    EXPECT_EQ(caption("Sounds_Button"), "SOUNDS: OFF");
    // The menu's own controls are still there and first in line.
    EXPECT_EQ(g.ui->selected(), g.object("New_Game_Button"));

    g.click("Sounds_Button");
    g.click("Music_Button");
    g.click("Filter_Button");
    EXPECT_EQ(caption("Sounds_Button"), "SOUNDS: ON");
    EXPECT_EQ(g.store->getInt("SoundDisabled"), 0);
    EXPECT_EQ(g.store->getInt("MusicDisabled"), 1);
    EXPECT_EQ(g.store->getInt("isPostEnabled"), 1);
    EXPECT_TRUE(g.need("GUI_Camera").get<PostProcessLayer>()->enabled());

    g.engine.loadSceneFile(data.write("Level.json", kScene), 2, "Level");
    g.frames(2);
    EXPECT_TRUE(g.need("GUI_Camera").get<PostProcessLayer>()->enabled());
    EXPECT_EQ(caption("Music_Button"), "MUSIC: OFF");
    EXPECT_FLOAT_EQ(g.need("World").get<AudioSource>()->volume(), 0);
    EXPECT_FLOAT_EQ(g.need("Door_Sound").get<AudioSource>()->volume(), 1);
}

}  // namespace
}  // namespace booster::test
