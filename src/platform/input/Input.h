#pragma once
// The input subsystem: keyboard, gamepads, pointers (mouse and touch fingers) and the mouse
// wheel, read once per frame. Everything a component asks during a frame (held, went down, came
// up) describes the same snapshot, taken in frameBegin before any component runs.
//
// Two sources feed it: SDL2 devices (the windowed game) and an input script (headless runs and
// replays, see docs/input-script.md). Either way the frame's changes are first turned into
// InputEvents, so recording a windowed run and replaying it headlessly applies exactly the same
// changes on the same frames.
#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/input/BindingOverrides.h"
#include "platform/input/Keys.h"

union SDL_Event;

namespace booster {

class Engine;
class ScreenPlacement;
namespace detail {
struct ActionHub;
}

// One change of a device, applied at the start of a frame.
struct InputEvent {
    enum class Kind : unsigned char {
        KeyDown,
        KeyUp,
        PadConnect,
        PadDisconnect,
        PadDown,
        PadUp,
        PadStick,    // stick = x, y (up is +y)
        PadTrigger,  // value = x, 0..1; stick Left/Right tells which trigger
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,      // y = vertical scroll, positive away from the user
        Quit,       // the window was closed
        FocusLost,  // the window lost the keyboard focus, or the app went to the background
    };
    Kind kind = Kind::KeyDown;
    Key key = Key::Space;
    int pad = 0;  // gamepad id, 1 and up
    GamepadButton button = GamepadButton::South;
    Stick stick = Stick::Left;
    int pointer = 0;  // kMousePointer or a finger id, 1 and up
    float x = 0, y = 0;

    bool operator==(const InputEvent&) const = default;
};

// A mouse (button held = left button) or a touch finger. Positions are window pixels, origin at
// the top left, y down.
struct Pointer {
    int id = 0;
    Vec2 position{};
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // came up this frame (a tap within one frame has both)
    bool isMouse() const;
};
inline constexpr int kMousePointer = 0;

struct Gamepad {
    int id = 0;                      // 1 and up; stays while the pad is connected
    Vec2 leftStick{}, rightStick{};  // −1..1, up is +y
    float leftTrigger = 0, rightTrigger = 0;
    bool held(GamepadButton b) const { return held_[index(b)]; }
    bool pressed(GamepadButton b) const { return pressed_[index(b)]; }
    bool released(GamepadButton b) const { return released_[index(b)]; }

  private:
    friend class Input;
    static std::size_t index(GamepadButton b) { return static_cast<std::size_t>(b); }
    static constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
    std::bitset<kButtons> held_, pressed_, released_;
    std::uint64_t lastUsed_ = 0;  // ordering stamp: the largest is the current gamepad
};

// Which kind of device the player used last.
enum class InputDeviceKind { Keyboard, Gamepad, Pointer };

struct InputConfig {
    // Read SDL2 devices. Off: only scripts and queued events count (headless runs, tests).
    bool devices = false;
    // Where an optional gamecontrollerdb.txt with extra controller mappings is looked for.
    std::filesystem::path configDir = defaultConfigDir();
    // The player's rebindings (BindingOverrides), read at start and written after each change;
    // empty: none are read or written (headless runs and tests replay the shipped bindings).
    std::filesystem::path bindingsFile;
    // $XDG_CONFIG_HOME/booster (an absolute one only), else ~/.config/booster.
    static std::filesystem::path defaultConfigDir();
};

class Input : public Subsystem {
  public:
    // The engine is told when the window is closed (quit) and gives the frame numbers of scripts.
    explicit Input(Engine& engine, InputConfig config = {});
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void frameBegin() override;

    // --- keyboard
    bool keyHeld(Key k) const { return keys_[idx(k)]; }
    bool keyPressed(Key k) const { return keysPressed_[idx(k)]; }    // went down this frame
    bool keyReleased(Key k) const { return keysReleased_[idx(k)]; }  // came up this frame
    bool anyKeyPressed() const { return keysPressed_.any(); }

    // --- gamepads
    // The gamepad used most recently (a button pressed or a stick pushed), or the first one
    // connected while none has been used; none without gamepads.
    const Gamepad* currentGamepad() const;
    const Gamepad* gamepad(int id) const;
    const std::vector<Gamepad>& gamepads() const { return pads_; }

    // --- pointers
    // Held pointers, and those that came up this frame. The mouse is listed once it has moved.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;
    // Vertical wheel scroll this frame (positive away from the user); 0 when it did not turn.
    float wheel() const { return wheel_; }
    // A finger went down since the last key or gamepad button was pressed (or stick pushed):
    // the player is playing by touch. False until the first touch; mouse clicks do not count.
    bool touchInUse() const { return touchInUse_; }

    // --- taking input away from the game
    // While suspended (a full-screen panel over the game, such as an advertisement), enabled
    // actions read every control as released, and a button still held when the suspension ends
    // must be let go before it counts again. The device state above stays readable, so the
    // panel can read its own keys. Calls nest; each suspend needs one resume.
    void suspendActions() { ++actionsSuspended_; }
    void resumeActions() {
        if (actionsSuspended_ > 0) --actionsSuspended_;
    }
    bool actionsSuspended() const { return actionsSuspended_ > 0; }

    // The device of the last key, gamepad button or stick push, or pointer press (the keyboard
    // before any).
    InputDeviceKind lastUsedDevice() const { return lastDevice_; }

    // The window lost the focus (or the app went to the background) during this frame.
    bool focusLost() const { return focusLost_; }

    // --- rebinding. Every action map document read for this input has these on top of its own
    // bindings, the live ones at once (see BindingOverrides).
    const BindingOverrides& bindingOverrides() const { return overrides_; }
    // False (nothing changes) for a path that names no control. Written to the bindings file.
    bool setBindingOverride(const std::string& bindingId, const std::string& path);
    void removeBindingOverride(const std::string& bindingId);
    // Every binding back to the shipped one.
    void resetBindings();
    // The control paths held right now: keys ("<Keyboard>/alt" for either Alt, not the side),
    // gamepad buttons and stick directions pushed past half way ("<Gamepad>/leftStick/up").
    std::vector<std::string> heldControls() const;

    // --- scripts, recordings, tests
    // Bounds of what a script may ask for: the last frame it may name, the frames that plain
    // (not held) events may be repeated on in all, and the longest frame time ("dt").
    static constexpr std::uint64_t kMaxScriptFrame = 100'000'000;  // over 3 weeks at 50 frames a second
    static constexpr std::uint64_t kMaxScriptFrameEvents = 1'000'000;
    static constexpr double kMaxScriptFrameTime = 1.0;
    // Plays a script: its events are applied at the start of the frames it names. Throws
    // LoadError naming the file and the line for a mistake; the script is read whole first.
    void loadScript(const std::filesystem::path& path);
    void loadScriptText(const std::string& text, const std::string& fileName = "<script>");
    // Writes every event of every following frame to `path` in the script format. The file is
    // flushed after each frame with events and closed by stopRecording or the destructor.
    // Throws std::runtime_error when the file cannot be opened.
    void startRecording(const std::filesystem::path& path);
    void stopRecording();
    bool recording() const;
    // Recorded frame time for replays: the windowed loop calls noteFrameTime(dt) before each
    // frame while recording; when replaying, scriptFrameTime() gives the time recorded for the
    // coming frame (none in a script that has no "dt" line for it).
    void noteFrameTime(double dt);
    std::optional<double> scriptFrameTime() const;
    // Applies an event at the start of the next frame (tests, tools, on-screen debug controls).
    void queue(const InputEvent& event);
    // The events applied at the start of this frame, in order.
    const std::vector<InputEvent>& frameEvents() const { return applied_; }
    // The frame number scripts use: 1 during the first frame.
    std::uint64_t frame() const { return frame_; }

    // Raw SDL events seen by the device source (the window uses this for resizes). Returns an id
    // for removeEventObserver.
    int addEventObserver(std::function<void(const SDL_Event&)> observer);
    void removeEventObserver(int id);

    // Where interface objects are on the screen (set by the interface layer); none until then,
    // and the on-screen controls take no presses without it.
    void setScreenPlacement(const ScreenPlacement* placement) { placement_ = placement; }
    const ScreenPlacement* screenPlacement() const { return placement_; }

    // For the action system.
    const std::shared_ptr<detail::ActionHub>& actionHub() const { return hub_; }

  private:
    struct Devices;
    struct Script;
    struct Recorder;

    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    void apply(const InputEvent& e);
    void setKey(Key k, bool down);
    void updateCombinedKeys(const std::bitset<static_cast<std::size_t>(Key::Count)>& before);
    Gamepad& padFor(int id);
    void touchPad(Gamepad& pad);

    Engine& engine_;
    InputConfig config_;
    std::uint64_t frame_ = 0;
    std::uint64_t useStamp_ = 0;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::bitset<kKeys> keys_, keysPressed_, keysReleased_;
    std::vector<Gamepad> pads_;
    std::vector<Pointer> pointers_;
    float wheel_ = 0;
    bool touchInUse_ = false;
    int actionsSuspended_ = 0;

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> applied_;
    std::unique_ptr<Devices> devices_;
    std::unique_ptr<Script> script_;
    std::unique_ptr<Recorder> recorder_;
    std::shared_ptr<detail::ActionHub> hub_;
    const ScreenPlacement* placement_ = nullptr;
    bool focusLost_ = false;
    InputDeviceKind lastDevice_ = InputDeviceKind::Keyboard;
    BindingOverrides overrides_;
    void applyOverrides();
};

// The script format, for tools that write or read scripts themselves.
std::string formatInputEvent(const InputEvent& e);

}  // namespace booster
