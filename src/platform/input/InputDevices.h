#pragma once
// Private to the input folder: the SDL2 device source. It turns SDL's events into InputEvents
// (so that they can be recorded) and keeps the SDL-side bookkeeping: open controllers, the
// finger ids of touches, the stick values an axis event is combined with.
#include <SDL.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/input/Input.h"

namespace booster {

struct Input::Devices {
    explicit Devices(const InputConfig& config);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    // Reads every pending SDL event.
    void poll(std::vector<InputEvent>& out);

    bool active = false;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> observers;
    int nextObserver = 1;

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instance = -1;
        int id = 0;
        Vec2 left{}, right{};
    };
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);
    Pad* padOf(SDL_JoystickID instance);
    void openController(int deviceIndex, std::vector<InputEvent>& out);
    Vec2 toWindowPixels(Uint32 windowId, float x, float y) const;

    std::vector<Pad> pads_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace booster
