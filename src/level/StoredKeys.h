#pragma once
// Every key the game reads or writes in the store, in one place so that no two components spell
// one differently. Values are 32-bit integers; an absent key reads 0.
namespace booster::StoredKeys {

// Scene index of the last level completed in the current run (0 and 1: none yet).
inline constexpr const char* CurrentLevel = "CurrentLevel";
// Running total of the level scores of the current run.
inline constexpr const char* Score = "Score";
// The number of the current run's row in the high-score table; 0 until the run first submits a
// total, and again once the run is over or a new game starts.
inline constexpr const char* RunId = "RunId";
// 1 once a run has been started on this device; never written back to 0.
inline constexpr const char* isGameStarted = "isGameStarted";
// 1 once the ending has been reached.
inline constexpr const char* isGameCompleted = "isGameCompleted";
// Sound effects muted (1) or on (0).
inline constexpr const char* SoundDisabled = "SoundDisabled";
// Music muted (1) or on (0).
inline constexpr const char* MusicDisabled = "MusicDisabled";
// Retro screen filter on (1) or off (0).
inline constexpr const char* isPostEnabled = "isPostEnabled";
// 1 once a health refill button has started in a level; enables the low-health hint.
inline constexpr const char* isHealthRefillAvailable = "isHealthRefillAvailable";

}  // namespace booster::StoredKeys
