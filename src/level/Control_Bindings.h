#pragma once
// What the controls screen lists: every rebindable binding of the game's two action maps
// (Input_Master's movement and pause, Button_Actions' jump, use and refill) for one device, with
// the name a player reads and whether another action shares its control.
#include <string>
#include <string_view>
#include <vector>

namespace booster {

class Input;

struct Binding_Slot {
    std::string action;     // "MOVE UP", "JUMP", ... what the row says
    std::string bindingId;  // the binding's "id" in its document
    std::string path;       // the control in use (the player's, else the document's)
    std::string defaultPath;
    bool conflict = false;  // another action's slot of this device has the same control
};

// "Keyboard" or "Gamepad". Slots come in the screen's order: the four moves, jump, use, refill,
// pause; an action with two bindings on the device (arrows and WASD, stick and d-pad) has two
// slots in a row.
std::vector<Binding_Slot> bindingSlots(Input& input, std::string_view device);

// "<Keyboard>/upArrow" → "UP ARROW", "<Gamepad>/buttonSouth" → "A", "<Gamepad>/leftStick/up" →
// "L-STICK UP": what a player sees on the key or the pad.
std::string controlDisplayName(std::string_view path);

}  // namespace booster
