/*
 * Builds the rows of a controls screen from the two action maps and turns control paths into names
 * a player can read. bindingSlots gathers one device's slots through collect, puts them in display
 * order and then marks shared controls; controlDisplayName needs nothing but a path. The slots
 * hold their own strings, so they outlive the two action map objects, which exist only during the
 * call.
 */
#include "level/Control_Bindings.h"

#include <cctype>
#include <map>

#include "platform/input/Actions.h"
#include "player/Button_Actions.h"
#include "player/Input_Master.h"

namespace booster {

namespace {

std::string upper(std::string_view s) {
    std::string out;
    // toupper is undefined for negative values, and a plain char can be negative, hence the cast.
    for (char c : s) out += char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "leftShoulder" → "LEFT SHOULDER"
std::string words(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // The i > 0 test keeps a name that starts with a capital from getting a leading space.
        // Each later capital opens a new word, so "aBC" becomes "A B C".
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) out += ' ';
        out += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

void collect(const InputActionAsset& asset, std::string_view device, std::vector<Binding_Slot>& out) {
    static const std::map<std::string, std::string, std::less<>> kNames{
        {"Jump", "JUMP"}, {"Use", "USE ITEM"}, {"Refill", "REFILL"}, {"Pause", "PAUSE"}};
    for (InputAction* action : asset.actions()) {
        for (const InputBinding* b : action->bindings()) {
            // A composite's own entry is skipped because its parts carry the controls. The device
            // is read from the document's path, not the player's, so a slot stays in the same
            // device's list after a rebinding.
            if (b->isComposite || controlDevice(b->path) != device) continue;
            Binding_Slot slot;
            if (b->isPartOfComposite) {
                // The part's name decides, not the action's: "up" gives "MOVE UP". These strings
                // and those in kNames must match the order list in bindingSlots, or the rows move
                // to the end.
                slot.action = "MOVE " + upper(b->name);
            } else {
                auto it = kNames.find(action->name());
                slot.action = it != kNames.end() ? it->second : upper(action->name());
            }
            slot.bindingId = b->id;
            slot.path = b->effectivePath();
            slot.defaultPath = b->path;
            out.push_back(std::move(slot));
        }
    }
}

}  // namespace

std::vector<Binding_Slot> bindingSlots(Input& input, std::string_view device) {
    Input_Master moves(input);
    Button_Actions buttons(input);
    std::vector<Binding_Slot> all, out;
    collect(*moves.asset, device, all);
    collect(*buttons.asset, device, all);
    // The screen's order: moves by direction (both of a direction together), then the buttons,
    // pause last.
    for (const char* a :
         {"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT", "JUMP", "USE ITEM", "REFILL", "PAUSE"})
        for (auto& s : all)
            if (s.action == a) out.push_back(s);
    // Slots whose action is not in the list above are added at the end instead of being lost; the
    // binding id tells which ones are already placed.
    for (auto& s : all)
        if (std::find_if(out.begin(), out.end(),
                         [&](const Binding_Slot& o) { return o.bindingId == s.bindingId; }) == out.end())
            out.push_back(s);
    // Each pair is visited from both sides, so if JUMP and USE ITEM are both on
    // "<Keyboard>/space", both slots are marked. Two bindings of the same action on one control
    // are no conflict.
    for (auto& s : out)
        for (auto& o : out)
            if (&s != &o && s.path == o.path && s.action != o.action) s.conflict = true;
    return out;
}

std::string controlDisplayName(std::string_view path) {
    const std::string_view device = controlDevice(path);
    // Without a slash find returns npos, and npos + 1 wraps to 0, so rest is then the whole path.
    std::string_view rest = path.substr(path.find('/') + 1);
    if (device == "Keyboard") return words(rest);
    static const std::map<std::string, std::string, std::less<>> kPad{{"buttonSouth", "A"},
                                                                      {"buttonEast", "B"},
                                                                      {"buttonWest", "X"},
                                                                      {"buttonNorth", "Y"},
                                                                      {"start", "START"},
                                                                      {"select", "BACK"},
                                                                      {"leftShoulder", "LB"},
                                                                      {"rightShoulder", "RB"},
                                                                      {"leftTrigger", "LT"},
                                                                      {"rightTrigger", "RT"},
                                                                      {"leftStickPress", "L-STICK PRESS"},
                                                                      {"rightStickPress", "R-STICK PRESS"},
                                                                      {"leftStick", "L-STICK"},
                                                                      {"rightStick", "R-STICK"},
                                                                      {"dpad", "D-PAD"}};
    if (device == "Gamepad") {
        const auto slash = rest.find('/');
        const std::string_view head = rest.substr(0, slash);
        auto it = kPad.find(head);
        std::string out = it != kPad.end() ? it->second : words(head);
        // "<Gamepad>/dpad/left" has the head "dpad" and the tail "left", which gives "D-PAD LEFT".
        if (slash != std::string_view::npos) out += " " + upper(rest.substr(slash + 1));
        return out;
    }
    if (device == "Mouse") return "MOUSE " + words(rest);
    return upper(path);
}

}  // namespace booster
