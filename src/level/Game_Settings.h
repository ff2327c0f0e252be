#pragma once
// The player's settings beyond the mute switches: the music and effects volumes and the window
// (full screen, size). Each is stored under its own key and applied the moment it changes; the
// app applies them all once at start.
//
// The volumes scale the music and the sound effects on top of the two switches, so a switch set
// to off stays silent at any volume and a volume of 0 leaves the switches as they were.
#include <array>
#include <cstdint>

#include "platform/render/Texture.h"

namespace booster {

class Engine;
class Store;

namespace Game_Settings {

// Keys; the volumes read as 100 while absent, so a first launch plays at full volume.
inline constexpr const char* MusicVolume = "MusicVolume";      // 0..100
inline constexpr const char* EffectsVolume = "EffectsVolume";  // 0..100
inline constexpr const char* Fullscreen = "Fullscreen";        // 0 windowed, 1 full screen
inline constexpr const char* WindowWidth = "WindowWidth";      // pixels; 0: the default size
inline constexpr const char* WindowHeight = "WindowHeight";

inline constexpr int kVolumeStep = 10;
inline constexpr PixelSize kDefaultWindow{1280, 720};
// The window sizes offered, smallest first.
inline constexpr std::array<PixelSize, 4> kWindowSizes{{{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}}};

int musicVolume(const Store& store);
int effectsVolume(const Store& store);
bool fullscreen(const Store& store);
// The stored size when it is a sensible one (at least 320 × 180), else the default.
PixelSize windowSize(const Store& store);

// Clamped to 0..100, stored and applied to the audio at once.
void setMusicVolume(Engine& engine, int percent);
void setEffectsVolume(Engine& engine, int percent);
// Stored and applied to the window at once (nothing but the store without one).
void setFullscreen(Engine& engine, bool on);
void setWindowSize(Engine& engine, PixelSize size);
// The next offered size after `size` (wrapping round), for a control that steps through them.
PixelSize nextWindowSize(PixelSize size, int step);

// Applies the stored volumes to the audio (the app at start; tests).
void applyVolumes(Engine& engine);

}  // namespace Game_Settings
}  // namespace booster
