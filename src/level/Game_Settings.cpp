/*
 * Reads settings from the store with limits applied, and writes changes to both the store and the
 * running system. Volumes go through the store: a setter saves the number, then applyVolumes reads
 * it back. The window setters call the renderer directly, and either half works without the other.
 */
#include "level/Game_Settings.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"

namespace booster::Game_Settings {

namespace {
// The clamp also covers stored values out of range: 250 reads as 100 and -5 as 0.
int percentAt(const Store& store, const char* key) {
    return store.hasKey(key) ? std::clamp(store.getInt(key), 0, 100) : 100;
}
}  // namespace

int musicVolume(const Store& store) {
    return percentAt(store, MusicVolume);
}

int effectsVolume(const Store& store) {
    return percentAt(store, EffectsVolume);
}

bool fullscreen(const Store& store) {
    return store.getInt(Fullscreen) == 1;
}

// Width and height stand or fall together: a stored 1600 × 100 gives 1280 × 720, not a mix of the
// two.
PixelSize windowSize(const Store& store) {
    const PixelSize s{store.getInt(WindowWidth), store.getInt(WindowHeight)};
    if (s.width < 320 || s.height < 180 || s.width > 16384 || s.height > 16384) return kDefaultWindow;
    return s;
}

void applyVolumes(Engine& engine) {
    Store* store = engine.system<Store>();
    Audio* audio = engine.system<Audio>();
    if (!store || !audio) return;
    // The audio takes a factor from 0 to 1, so a stored 70 becomes 0.7.
    audio->setGroupVolume(AudioGroup::Music, float(musicVolume(*store)) / 100.0f);
    audio->setGroupVolume(AudioGroup::Effects, float(effectsVolume(*store)) / 100.0f);
}

void setMusicVolume(Engine& engine, int percent) {
    // Storing must come first, since applyVolumes takes the volume from the store and not from
    // this argument.
    if (Store* store = engine.system<Store>()) store->setInt(MusicVolume, std::clamp(percent, 0, 100));
    applyVolumes(engine);
}

void setEffectsVolume(Engine& engine, int percent) {
    if (Store* store = engine.system<Store>()) store->setInt(EffectsVolume, std::clamp(percent, 0, 100));
    applyVolumes(engine);
}

void setFullscreen(Engine& engine, bool on) {
    if (Renderer* r = engine.system<Renderer>()) r->setFullscreen(on);
    if (Store* store = engine.system<Store>()) store->setInt(Fullscreen, on ? 1 : 0);
}

void setWindowSize(Engine& engine, PixelSize size) {
    if (Renderer* r = engine.system<Renderer>()) r->setWindowSize(size);
    if (Store* store = engine.system<Store>()) {
        store->setInt(WindowWidth, size.width);
        store->setInt(WindowHeight, size.height);
    }
}

PixelSize nextWindowSize(PixelSize size, int step) {
    const int n = int(kWindowSizes.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (kWindowSizes[std::size_t(i)] == size) at = i;
    if (at < 0) {
        // Not one of ours (a size the player dragged the window to): step from the nearest below.
        at = 0;
        for (int i = 0; i < n; ++i)
            if (kWindowSizes[std::size_t(i)].width <= size.width) at = i;
        // The step down then lands on the size just below: 1400 × 800 starts at 1280 (index 1),
        // moves to 2 and steps back to 1280 × 720, while a step up goes from 1 to 1600 × 900.
        if (step < 0) ++at;
    }
    // Adding n before the second remainder keeps the index from going negative: from index 0, a
    // step of -1 gives 3, the largest size.
    return kWindowSizes[std::size_t(((at + step) % n + n) % n)];
}

}  // namespace booster::Game_Settings
