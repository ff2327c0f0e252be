/*
 * Builds the nine option rows, writes their current values and applies the changes made on them.
 * No setting is kept here: refresh() reads the values afresh from the store, the renderer,
 * Audio_Settings and Toggle_TV_Filter, while step() and OnRow() change them through Game_Settings
 * or those two components and then refresh the rows. step() hands the on/off rows to OnRow(), and
 * OnRow() hands the window size row to step(); the two sets of rows differ, so the calls cannot
 * loop.
 */
#include "level/Options_Menu.h"

#include "level/Audio_Settings.h"
#include "level/Game_Settings.h"
#include "level/Toggle_TV_Filter.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"

namespace booster {

void Options_Menu::describe(TypeBuilder<Options_Menu>& t) {
    describeScreen(t);
    t.field("audioSettings", &Options_Menu::audioSettings)
        .field("tvFilter", &Options_Menu::tvFilter)
        .field("controlsScreen", &Options_Menu::controlsScreen);
}

// Tries the field first and otherwise searches the scene on every call, so callers must handle
// null when there is no such component. filter() works the same way.
Audio_Settings* Options_Menu::audio() const {
    if (Audio_Settings* a = audioSettings.get()) return a;
    auto all = engine().findAll<Audio_Settings>(true);
    return all.empty() ? nullptr : all.front();
}

Toggle_TV_Filter* Options_Menu::filter() const {
    if (Toggle_TV_Filter* f = tvFilter.get()) return f;
    auto all = engine().findAll<Toggle_TV_Filter>(true);
    return all.empty() ? nullptr : all.front();
}

// The labels must stay in the order of the Row enum, because refresh(), step() and OnRow() use its
// values as row indexes.
void Options_Menu::build() {
    for (const char* label : {"MUSIC VOLUME", "EFFECTS VOLUME", "MUSIC", "SOUNDS", "TV FILTER", "FULL SCREEN",
                              "WINDOW SIZE", "CONTROLS", "BACK"})
        addRow(label);
}

namespace {
std::string slider(int percent) {
    // Ten notches in the pixel font: filled ones are '#', empty ones '-'.
    std::string bar = "< ";
    // Whole tens, rounded down: 70 gives "#######---", and 75 would too, while the number printed
    // after the bar stays exact.
    for (int i = 0; i < 10; ++i) bar += i < percent / 10 ? '#' : '-';
    return bar + " " + std::to_string(percent) + "% >";
}
std::string onOff(bool on) {
    return on ? "ON" : "OFF";
}
}  // namespace

void Options_Menu::refresh() {
    const auto& r = menuRows();
    // BackRow is the last index, 8, so all nine rows must exist before any is indexed below.
    if (r.size() <= BackRow) return;
    Engine& e = engine();
    Store* store = e.system<Store>();
    Renderer* renderer = e.system<Renderer>();
    auto set = [&](Row row, const std::string& v) {
        if (Text* t = r[row].value.get()) t->setText(v);
    };
    set(MusicVolume, slider(store ? Game_Settings::musicVolume(*store) : 100));
    set(EffectsVolume, slider(store ? Game_Settings::effectsVolume(*store) : 100));
    // With no Audio_Settings the stored key decides, and an absent key reads 0, which shows ON;
    // with no store either, the row shows OFF.
    const Audio_Settings* a = audio();
    set(Music, onOff(a ? a->isMusicDisabled == 0 : store && store->getInt("MusicDisabled") == 0));
    set(Sounds, onOff(Audio_Settings::isSoundDisabled == 0));
    const Toggle_TV_Filter* f = filter();
    set(TvFilter, onOff(f ? f->isPostEnabled == 1 : store && store->getInt("isPostEnabled") == 1));
    // The renderer's present state goes before the stored setting, which is read only when there
    // is no renderer.
    const bool full = renderer ? renderer->fullscreen() : store && Game_Settings::fullscreen(*store);
    set(Fullscreen, onOff(full));
    const PixelSize size = store ? Game_Settings::windowSize(*store) : Game_Settings::kDefaultWindow;
    set(WindowSize, "< " + std::to_string(size.width) + " X " + std::to_string(size.height) + " >");
    set(Controls, ">");
    set(BackRow, "");
}

void Options_Menu::step(int row, int direction) {
    Engine& e = engine();
    Store* store = e.system<Store>();
    switch (row) {
        case MusicVolume:
            if (store)
                Game_Settings::setMusicVolume(
                    e, Game_Settings::musicVolume(*store) + direction * Game_Settings::kVolumeStep);
            break;
        case EffectsVolume:
            if (store)
                Game_Settings::setEffectsVolume(
                    e, Game_Settings::effectsVolume(*store) + direction * Game_Settings::kVolumeStep);
            break;
        case WindowSize:
            if (store)
                Game_Settings::setWindowSize(
                    e, Game_Settings::nextWindowSize(Game_Settings::windowSize(*store), direction));
            break;
        // Left and right both flip a switch, so the direction is dropped. OnRow() refreshes the
        // rows itself, hence the return.
        case Music:
        case Sounds:
        case TvFilter:
        case Fullscreen:
            OnRow(row);
            return;
        default:
            return;
    }
    refresh();
}

void Options_Menu::OnRow(int index) {
    Engine& e = engine();
    switch (index) {
        case MusicVolume:
        case EffectsVolume:
        case WindowSize:
            // A click or submit steps up and wraps round, so a mouse or one button reaches every value.
            if (Store* store = e.system<Store>()) {
                // step() ends with its own refresh(), so returning here avoids a second one.
                if (index == WindowSize) {
                    step(index, 1);
                    return;
                }
                const int now = index == MusicVolume ? Game_Settings::musicVolume(*store)
                                                     : Game_Settings::effectsVolume(*store);
                // At 100 the next click gives 0; below that it adds one step.
                const int next = now >= 100 ? 0 : now + Game_Settings::kVolumeStep;
                index == MusicVolume ? Game_Settings::setMusicVolume(e, next)
                                     : Game_Settings::setEffectsVolume(e, next);
            }
            break;
        case Music:
            if (Audio_Settings* a = audio()) a->ToggleMusic();
            break;
        case Sounds:
            if (Audio_Settings* a = audio()) a->ToggleSFX();
            break;
        case TvFilter:
            if (Toggle_TV_Filter* f = filter()) f->TogglePost();
            break;
        case Fullscreen: {
            Renderer* r = e.system<Renderer>();
            Store* store = e.system<Store>();
            const bool now = r ? r->fullscreen() : store && Game_Settings::fullscreen(*store);
            Game_Settings::setFullscreen(e, !now);
            break;
        }
        case Controls:
            // Passing this screen's object makes Back on the controls screen return here. Nothing
            // happens when the field is unset or its object has no Menu_Screen.
            if (SceneObject* c = controlsScreen.get())
                if (auto* screen = c->get<Menu_Screen>()) screen->openOver(object());
            return;
        case BackRow:
            Back();
            return;
        default:
            return;
    }
    refresh();
}

}  // namespace booster
