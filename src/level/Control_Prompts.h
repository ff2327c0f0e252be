#pragma once
// What a sign or the HUD says for a control: "{jump} TO JUMP" reads "SPACE TO JUMP" at the
// keyboard, "A TO JUMP" on a gamepad and on the touch screen. The names come from the bindings
// the input layer holds right now, so a rebinding shows at once, and follow the device the player
// used last.
#include <map>
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace booster {

class Engine;

// The device the prompts name: a finger on the screen since the last key or button, else the
// keyboard or the gamepad, whichever was used last (the mouse counts as the keyboard's).
enum class InputDevice : unsigned char { Keyboard, Gamepad, Touch };
InputDevice deviceInUse(const Input* input);

// The placeholders a text may use. "{stroke}" (a swimming stroke) is the jump button.
//   {jump} {stroke} {use} {refill} {up} {down} {left} {right} {pause}
// and the menus' fixed controls {choose} {back}.
// For a device with no binding for the action the name of its on-screen control is given.
std::string controlPrompt(Engine& engine, std::string_view action, InputDevice device);

// `text` with each known placeholder replaced for the device in use; an unknown one (a typing
// slip) is left as written so that it shows on screen rather than vanishing.
std::string resolveControlPrompts(Engine& engine, std::string_view text);
bool hasControlPrompts(std::string_view text);

// "<Keyboard>/upArrow" → "UP ARROW", "<Gamepad>/buttonSouth" → "A", "<Gamepad>/dpad/up" →
// "D-PAD UP": the name printed on the key or the pad.
std::string controlPromptName(std::string_view path);

// Remembers what a text resolved to, and resolves again only when the device in use or the
// player's rebindings change (building the action maps each frame would be wasteful).
class Control_Prompt_Cache {
  public:
    // True when `resolved` changed since the last call.
    bool update(Engine& engine, std::string_view text);
    const std::string& resolved() const { return resolved_; }

  private:
    bool valid_ = false;
    InputDevice device_ = InputDevice::Keyboard;
    std::map<std::string, std::string, std::less<>> overrides_;
    std::string source_, resolved_;
};

}  // namespace booster
