/*
 * Drains SDL's event queue and turns keyboard, gamepad, mouse, touch and window events into
 * InputEvents, appended to the caller's list in SDL's order. The constructor starts the SDL
 * subsystems and sets active; while that is false, poll and the destructor do nothing. poll passes
 * each event through translate and then on to the observers. translate leans on two tables that
 * last between frames: pads_, which ties SDL's instance ids to small pad ids and holds the raw
 * stick values, and fingers_, which ties touches to pointer ids. A device has to be entered there
 * by its added or down event before its later events count.
 */
#include "platform/input/InputDevices.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace booster {

namespace {

// Sticks rest a little off centre; inside this radius they read as 0, which also keeps a
// recording free of resting noise.
constexpr float kStickDeadZone = 0.125f;

// Scancodes name the place of a key on the keyboard, so the result does not depend on the player's
// layout. The three ranges are mapped by offset, which needs Key to list A to Z, Digit1 to Digit9
// and F1 to F12 without gaps and in SDL's order: SDL_SCANCODE_C is 2 past A and becomes Key::A +
// 2.
std::optional<Key> keyOfScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL places 0 after 9, outside the range handled above, so it has its own case.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_KP_ENTER:
            return Key::NumpadEnter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        // A key without a counterpart gives nullopt, and translate then emits nothing for it.
        default:
            return std::nullopt;
    }
}

// Names the face buttons by position: SDL's A is the bottom one, hence South. Buttons not listed
// give nullopt and are dropped by translate.
std::optional<GamepadButton> buttonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// A Sint16 reaches −32768, which divided by 32767 falls just below −1; the clamp keeps the result
// within −1..1.
float axisValue(Sint16 v) {
    return std::max(-1.f, static_cast<float>(v) / 32767.f);
}

// The dead zone is a circle, judged on both axes together: (0.1, 0) has length 0.1 and becomes
// zero, while (0.1, 0.1) has length 0.141 and is kept. Values outside are not rescaled, so a stick
// leaving the centre starts at about 0.125 rather than at 0.
Vec2 deadZoned(Vec2 v) {
    return v.length() < kStickDeadZone ? Vec2{} : v;
}

}  // namespace

Input::Devices::Devices(const InputConfig& config) {
    if (!config.devices) return;
    // We read touches and the mouse ourselves; SDL's copies of one as the other would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // When the combined start fails, events alone are tried, so that keyboard, mouse and touch
    // still work without gamepads. Only if that fails too does active stay false.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        log::warn(std::string("input: no game controllers: ") + SDL_GetError());
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            log::warn(std::string("input: SDL events unavailable: ") + SDL_GetError());
            return;
        }
    }
    active = true;
    std::filesystem::path db = config.configDir / "gamecontrollerdb.txt";
    std::error_code ec;
    // The mapping file is optional. The error_code overload makes an unreadable path count as no
    // file instead of throwing.
    if (std::filesystem::is_regular_file(db, ec)) {
        if (SDL_GameControllerAddMappingsFromFile(db.string().c_str()) < 0)
            log::warn(db.string() + ": controller mappings not read: " + SDL_GetError());
    }
}

// Controllers are closed while their subsystem is still running. The game controller part may
// never have started, because of the fallback in the constructor, so it is checked before it is
// shut down.
Input::Devices::~Devices() {
    if (!active) return;
    for (auto& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Appends to out without clearing it. Observers get the raw event after its translation, including
// events that translate to nothing, such as a resize.
void Input::Devices::poll(std::vector<InputEvent>& out) {
    if (!active) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        translate(e, out);
        // A copy: an observer may remove itself.
        auto list = observers;
        // Since the copy is taken for each event, adding or removing an observer here takes effect
        // from the next event on.
        for (auto& [id, fn] : list) fn(e);
    }
}

// Null for a pad that was not opened. The pointer leads into pads_, so it is valid only until a
// pad is added or erased.
Input::Devices::Pad* Input::Devices::padOf(SDL_JoystickID instance) {
    for (auto& p : pads_)
        if (p.instance == instance) return &p;
    return nullptr;
}

// The added event carries a device index, which can shift as devices come and go; the later events
// carry the instance id. The index is therefore used only here, and the instance id is what gets
// stored for padOf.
void Input::Devices::openController(int deviceIndex, std::vector<InputEvent>& out) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (padOf(instance)) return;  // SDL tells of pads present at start-up once more
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        log::warn(std::string("input: a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // Takes the lowest free id: with pads 1 and 3 connected, a new one becomes 2. Ids of
    // disconnected pads are thus given out again.
    int id = 1;
    while (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) ++id;
    pads_.push_back({gc, instance, id, {}, {}});
    InputEvent ev;
    ev.kind = InputEvent::Kind::PadConnect;
    ev.pad = id;
    out.push_back(ev);
}

// SDL gives touch positions as fractions of the window: (0.5, 0.25) in a 1280 by 720 window
// becomes (640, 180), the same units as mouse positions. If the event names no known window, the
// one with keyboard focus and then mouse focus stands in; with none, the size stays 1 by 1 and the
// fractions come back unchanged.
Vec2 Input::Devices::toWindowPixels(Uint32 windowId, float x, float y) const {
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetMouseFocus();
    int width = 1, height = 1;
    if (w) SDL_GetWindowSize(w, &width, &height);
    return {x * static_cast<float>(width), y * static_cast<float>(height)};
}

// Emits at most one InputEvent for an SDL event. Fields that do not matter for the kind keep their
// defaults.
void Input::Devices::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.kind = InputEvent::Kind::Quit;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT:
            // Minimising can raise both window events, so FocusLost may come twice in a frame.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                ev.kind = InputEvent::Kind::FocusLost;
                out.push_back(ev);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ev.kind = InputEvent::Kind::FocusLost;
            out.push_back(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL sends further key-down events while a key is held; only the real change is
            // passed on.
            if (e.key.repeat) break;
            auto k = keyOfScancode(e.key.keysym.scancode);
            if (!k) break;
            ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            ev.key = *k;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which, out);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here which is the instance id, unlike in the added event above.
            Pad* p = padOf(e.cdevice.which);
            if (!p) break;
            ev.kind = InputEvent::Kind::PadDisconnect;
            // The id is copied before the erase, which moves later pads down and leaves p no
            // longer pointing at this one.
            ev.pad = p->id;
            SDL_GameControllerClose(p->controller);
            pads_.erase(pads_.begin() + (p - pads_.data()));
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* p = padOf(e.cbutton.which);
            auto b = buttonOf(e.cbutton.button);
            // Drops events of pads that were not opened as well as buttons without a counterpart.
            if (!p || !b) break;
            ev.kind =
                e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp;
            ev.pad = p->id;
            ev.button = *b;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* p = padOf(e.caxis.which);
            if (!p) break;
            float v = axisValue(e.caxis.value);
            ev.pad = p->id;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY:
                case SDL_CONTROLLER_AXIS_RIGHTX:
                case SDL_CONTROLLER_AXIS_RIGHTY: {
                    const bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                                      e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
                    // SDL reports one axis at a time, while a PadStick event carries both. The raw
                    // pair is kept in the pad so that the other axis is at hand: with x at 0.12,
                    // which alone reads as 0, a y of 0.05 makes the length 0.13 and the event
                    // carries both values.
                    Vec2& raw = left ? p->left : p->right;
                    Vec2 before = deadZoned(raw);
                    // SDL's y grows downwards; ours grows upwards.
                    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                        e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX)
                        raw.x = v;
                    else
                        raw.y = -v;
                    Vec2 now = deadZoned(raw);
                    // Compared after the dead zone, so trembling near the centre emits nothing,
                    // and a return to the centre emits a single (0, 0).
                    if (now == before) break;
                    ev.kind = InputEvent::Kind::PadStick;
                    ev.stick = left ? Stick::Left : Stick::Right;
                    ev.x = now.x;
                    ev.y = now.y;
                    out.push_back(ev);
                    break;
                }
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    ev.kind = InputEvent::Kind::PadTrigger;
                    ev.stick = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? Stick::Left : Stick::Right;
                    // Triggers go from 0 to 1 and skip the dead zone; a negative reading counts as
                    // 0.
                    ev.x = std::max(0.f, v);
                    out.push_back(ev);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes out of touches carry this id. They are skipped here as
            // well as by the hint, since the finger events already cover them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.kind = InputEvent::Kind::PointerMove;
            ev.pointer = kMousePointer;
            ev.x = static_cast<float>(e.motion.x);
            ev.y = static_cast<float>(e.motion.y);
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The mouse pointer stands for the left button alone; other buttons reach just the
            // observers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            ev.kind =
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
            ev.pointer = kMousePointer;
            ev.x = static_cast<float>(e.button.x);
            ev.y = static_cast<float>(e.button.y);
            out.push_back(ev);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float y = e.wheel.preciseY;
            // With a flipped direction (natural scrolling) SDL's values have the opposite sign;
            // negating them keeps positive as away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            // A purely sideways scroll has no vertical part and emits nothing.
            if (y == 0) break;
            ev.kind = InputEvent::Kind::Wheel;
            ev.y = y;
            out.push_back(ev);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger ids are told apart per touch device, so the key needs both.
            auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
            auto it = fingers_.find(key);
            if (e.type == SDL_FINGERDOWN && it == fingers_.end()) {
                // Starts at 1 because 0 is kMousePointer, and takes the lowest number no finger on
                // the screen is using.
                int id = 1;
                auto taken = [&](int n) {
                    return std::any_of(fingers_.begin(), fingers_.end(),
                                       [&](auto& f) { return f.second == n; });
                };
                while (taken(id)) ++id;
                it = fingers_.emplace(key, id).first;
            }
            if (it == fingers_.end()) break;  // a finger that went down before we looked
            ev.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                      : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                               : InputEvent::Kind::PointerMove;
            ev.pointer = it->second;
            Vec2 p = toWindowPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
            ev.x = p.x;
            ev.y = p.y;
            // Comes after the last use of it. The id is free at once, so a finger landing later in
            // the same poll may get the same one, its down following this up in the list.
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            out.push_back(ev);
            break;
        }
        default:
            break;
    }
}

}  // namespace booster
