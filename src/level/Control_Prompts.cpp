/*
 * Replaces placeholders such as {jump} in a text with the name of the control for that action on
 * the device in use. resolveControlPrompts scans the text, controlPrompt finds the control path of
 * one placeholder through a fixed table and the action maps, and controlPromptName makes the path
 * readable. Control_Prompt_Cache stands in front and repeats this only when the device, the text
 * or the player's rebindings change, because a lookup may have to load an action map from its
 * file.
 */
#include "level/Control_Prompts.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/input/Actions.h"
#include "player/Input_Master.h"

namespace booster {

namespace {

// One row of the placeholder table. An empty action sends controlPrompt straight to the fixed
// paths. The Movement and Pause rows leave those paths empty, since they are looked up in
// Input_Master alone.
struct Prompt_Action {
    std::string_view placeholder;
    std::string_view action;  // in the action maps
    std::string_view part;    // a direction of a composite; empty for a button
    std::string_view touch;   // the on-screen control
    // The keys and buttons the player reads directly while no action map names the action.
    std::string_view keyboard, gamepad;
};

// Jump, use and refill are the button actions; while their action map is not shipped the game
// reads the fixed keys.
constexpr Prompt_Action kActions[] = {
    {"jump", "Jump", "", "A", "<Keyboard>/space", "<Gamepad>/buttonSouth"},
    {"stroke", "Jump", "", "A", "<Keyboard>/space", "<Gamepad>/buttonSouth"},
    {"use", "Use", "", "B", "<Keyboard>/alt", "<Gamepad>/buttonEast"},
    {"refill", "Refill", "", "HEART", "<Keyboard>/r", "<Gamepad>/buttonNorth"},
    {"up", "Movement", "up", "STICK UP", "", ""},
    {"down", "Movement", "down", "STICK DOWN", "", ""},
    {"left", "Movement", "left", "STICK LEFT", "", ""},
    {"right", "Movement", "right", "STICK RIGHT", "", ""},
    {"pause", "Pause", "", "PAUSE BUTTON", "", ""},
    // The menus' own fixed controls: no action map names them.
    {"choose", "", "", "TAP", "<Keyboard>/enter", "<Gamepad>/buttonSouth"},
    {"back", "", "", "BACK BUTTON", "<Keyboard>/escape", "<Gamepad>/buttonEast"},
};

// The result points into the constant table, so it stays valid for the whole run. The match is
// exact: "{Jump}" is not a placeholder, and null tells the callers to leave such a name as
// written.
const Prompt_Action* findAction(std::string_view placeholder) {
    for (const auto& a : kActions)
        if (a.placeholder == placeholder) return &a;
    return nullptr;
}

// The first binding of `action` (or of its composite part) for the device, with the player's
// rebinding applied.
std::string boundPath(const InputActionAsset& asset, const Prompt_Action& a, std::string_view device) {
    const InputAction* action = asset.FindAction(a.action);
    if (!action) return {};
    for (const InputBinding* b : action->bindings()) {
        if (b->isComposite) continue;
        // A row with a part accepts only the composite part of that name, so "up" passes over
        // "down" and over plain buttons. A row without one takes any entry that is not the
        // composite itself.
        if (!a.part.empty() && (!b->isPartOfComposite || b->name != a.part)) continue;
        // The device is judged by the effective path, so a rebound control counts for the device
        // it is on now. The first match wins: if the arrows come before WASD in the document, {up}
        // names the arrow.
        if (controlDevice(b->effectivePath()) == device) return b->effectivePath();
    }
    return {};
}

// The button actions ship in a document of their own beside Input_Master once they can be
// rebound; read through the input layer so that the player's rebindings are on it.
std::unique_ptr<InputActionAsset> buttonActions(Engine& engine) {
    const auto file = engine.assets().path("input", "Button_Actions", ".json");
    std::error_code ec;
    // This form of exists reports errors through ec instead of throwing. A failed check counts as
    // no file and, like a document that does not load, makes controlPrompt use the fixed keys.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    try {
        return InputActionAsset::fromFile(file, engine.system<Input>());
    } catch (const LoadError& e) {
        log::warn(e.what());
        return nullptr;
    }
}

// Starts a new word at each capital, so "leftShift" gives "LEFT SHIFT"; digits and signs pass
// through unchanged.
std::string upperWords(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c) && i > 0) out += ' ';
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

}  // namespace

// Touch goes before the last used device, and without an input system the keyboard is assumed.
InputDevice deviceInUse(const Input* input) {
    if (!input) return InputDevice::Keyboard;
    if (input->touchInUse()) return InputDevice::Touch;
    return input->lastUsedDevice() == InputDeviceKind::Gamepad ? InputDevice::Gamepad : InputDevice::Keyboard;
}

std::string controlPromptName(std::string_view path) {
    constexpr std::string_view kKeyboard = "<Keyboard>/", kGamepad = "<Gamepad>/";
    if (path.starts_with(kKeyboard)) {
        std::string_view key = path.substr(kKeyboard.size());
        if (key.ends_with("Arrow")) return upperWords(key.substr(0, key.size() - 5)) + " ARROW";
        if (key == "escape") return "ESC";
        return upperWords(key);
    }
    if (path.starts_with(kGamepad)) {
        std::string_view c = path.substr(kGamepad.size());
        static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
            {"buttonSouth", "A"},      {"buttonEast", "B"},     {"buttonWest", "X"},
            {"buttonNorth", "Y"},      {"start", "START"},      {"select", "SELECT"},
            {"leftShoulder", "LB"},    {"rightShoulder", "RB"}, {"leftStickPress", "L3"},
            {"rightStickPress", "R3"}, {"leftTrigger", "LT"},   {"rightTrigger", "RT"},
        };
        for (auto [k, v] : kNames)
            if (c == k) return std::string(v);
        // Reached by names that are not in the list above: "leftStick/up" loses its prefix, and
        // "up" is put behind "L-STICK " to give "L-STICK UP".
        for (auto [prefix, shown] : {std::pair<std::string_view, std::string_view>{"dpad/", "D-PAD "},
                                     {"leftStick/", "L-STICK "},
                                     {"rightStick/", "R-STICK "}})
            if (c.starts_with(prefix)) return std::string(shown) + upperWords(c.substr(prefix.size()));
        return upperWords(c);
    }
    return upperWords(path);
}

std::string controlPrompt(Engine& engine, std::string_view placeholder, InputDevice device) {
    const Prompt_Action* a = findAction(placeholder);
    if (!a) return "{" + std::string(placeholder) + "}";
    if (device == InputDevice::Touch) return std::string(a->touch);
    const std::string_view deviceName = device == InputDevice::Gamepad ? "Gamepad" : "Keyboard";

    std::string path;
    if (a->action.empty()) {
        path = std::string(device == InputDevice::Gamepad ? a->gamepad : a->keyboard);
    } else if (a->action == "Movement" || a->action == "Pause") {
        Input_Master master(engine);
        path = boundPath(*master.asset, *a, deviceName);
    } else if (auto buttons = buttonActions(engine)) {
        path = boundPath(*buttons, *a, deviceName);
    } else {
        path = std::string(device == InputDevice::Gamepad ? a->gamepad : a->keyboard);
    }
    // If the action has no binding on this device, the touch name stands in, so the sentence on
    // the label has no gap.
    return path.empty() ? std::string(a->touch) : controlPromptName(path);
}

// Braces alone are not enough, the name must be in the table: a text with only "{foo}" gives
// false, and the cache then shows it unchanged without resolving anything.
bool hasControlPrompts(std::string_view text) {
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close != std::string_view::npos && findAction(text.substr(open + 1, close - open - 1)))
            return true;
    }
    return false;
}

std::string resolveControlPrompts(Engine& engine, std::string_view text) {
    const Input* input = engine.system<Input>();
    const InputDevice device = deviceInUse(input);
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // With no '{' left close becomes npos too, so the single test below ends the loop whether
        // the opening or the closing brace is missing.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // In "GO {jump}!" open is 3 and close is 8: "GO " is copied, the name is "jump", and at
        // moves on to 9, which leaves "!" for the copy after the loop. An unknown name is copied
        // together with its braces.
        out += text.substr(at, open - at);
        out += findAction(name) ? controlPrompt(engine, name, device)
                                : std::string(text.substr(open, close - open + 1));
        at = close + 1;
    }
    // Adds what follows the last closed placeholder, including a '{' that is never closed.
    out += text.substr(std::min(at, text.size()));
    return out;
}

bool Control_Prompt_Cache::update(Engine& engine, std::string_view text) {
    const Input* input = engine.system<Input>();
    const InputDevice device = deviceInUse(input);
    // valid_ is false until the first call, which therefore goes through. Without an input system
    // there are no rebindings to compare, and the device and the text decide alone.
    if (valid_ && device == device_ && text == source_ &&
        (!input || input->bindingOverrides().paths() == overrides_))
        return false;
    valid_ = true;
    device_ = device;
    // text is only a view, so the cache keeps a copy to compare with on the next call.
    source_ = std::string(text);
    if (input) overrides_ = input->bindingOverrides().paths();
    // The old words are kept for the comparison: a rebinding of an action the text does not name
    // gives the same result, and returning false then spares the caller a change of its label.
    std::string before = std::move(resolved_);
    resolved_ = hasControlPrompts(text) ? resolveControlPrompts(engine, text) : source_;
    return resolved_ != before;
}

}  // namespace booster
