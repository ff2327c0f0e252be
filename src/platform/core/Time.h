#pragma once
#include <cstdint>

namespace booster {

// The clocks of one engine. Read them through Engine::time(); only the engine advances them.
struct Time {
    // Frame time after the cap and the time scale; inside a physics-step hook it reads the fixed step.
    float deltaTime = 0;
    // Frame time after the cap, before the time scale.
    float unscaledDeltaTime = 0;
    // Seconds of scaled time since the engine started (game time).
    double time = 0;
    // Seconds of real time since the engine started; never scaled, never capped.
    double realtime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    // A slow frame counts as at most this long, so a stall does not become a leap.
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace booster
