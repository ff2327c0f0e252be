#include "level/Controls_Menu.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"

namespace booster {

namespace {
const char* deviceName(Controls_Menu::Device d) {
    switch (d) {
        case Controls_Menu::Device::Gamepad:
            return "GAMEPAD";
        case Controls_Menu::Device::Touch:
            return "TOUCH";
        default:
            return "KEYBOARD";
    }
}

// The touch controls cannot be rebound; they are shown as what to touch.
const std::vector<std::pair<const char*, const char*>> kTouchRows{{"MOVE", "ON-SCREEN STICK"},
                                                                  {"JUMP", "A BUTTON"},
                                                                  {"USE ITEM", "B BUTTON"},
                                                                  {"REFILL", "HEART BUTTON"},
                                                                  {"PAUSE", "PAUSE BUTTON"}};
// The moves fill the left half on their own, so "MOVE" goes and leaves room for "RIGHT ARROW".
std::string rowLabel(const std::string& action) {
    return action.starts_with("MOVE ") ? action.substr(5) : action;
}
}  // namespace

void Controls_Menu::describe(TypeBuilder<Controls_Menu>& t) {
    describeScreen(t);
    t.field("hintText", &Controls_Menu::hintText);
}

void Controls_Menu::onEnable() {
    // The device in use decides what the screen opens on.
    if (const Input* in = engine().system<Input>()) {
        switch (in->lastUsedDevice()) {
            case InputDeviceKind::Gamepad:
                device_ = Device::Gamepad;
                break;
            case InputDeviceKind::Pointer:
                device_ = Device::Touch;
                break;
            default:
                device_ = Device::Keyboard;
        }
    }
    listening_ = -1;
    rebuild();
    Menu_Screen::onEnable();
}

void Controls_Menu::showDevice(Device d) {
    device_ = d;
    listening_ = -1;
    rebuild();
    refresh();
    selectRow(0);
}

void Controls_Menu::build() {}

// Rows: the device, one per binding (or per touch control), reset (not for touch), back.
void Controls_Menu::rebuild() {
    clearRows();
    addRow("DEVICE");
    if (device_ == Device::Touch) {
        slots_.clear();
        for (auto& [action, what] : kTouchRows) addInfoRow(action, what);
    } else {
        Input* in = engine().system<Input>();
        slots_ = in ? bindingSlots(*in, device_ == Device::Gamepad ? "Gamepad" : "Keyboard")
                    : std::vector<Binding_Slot>{};
        // A second binding of the same action reads as the first row's other half.
        for (std::size_t i = 0; i < slots_.size(); ++i)
            addRow(i > 0 && slots_[i - 1].action == slots_[i].action ? "" : rowLabel(slots_[i].action));
        addRow("RESET TO DEFAULTS");
    }
    addRow("BACK");
    // Two halves under the device row: the moves on the left, the buttons and the last two rows
    // on the right.
    int left = 1, right = 1;
    for (int i = 1; i < int(menuRows().size()); ++i) {
        const bool move = i - 1 < int(slots_.size()) && slots_[std::size_t(i - 1)].action.starts_with("MOVE");
        if (move)
            placeRow(i, left++, 0);
        else
            placeRow(i, right++, device_ == Device::Touch ? -1 : 1);
    }
}

void Controls_Menu::setHint(const std::string& text) {
    hintSource_ = text;
    updateHint();
}

void Controls_Menu::updateHint() {
    if (Text* t = hintText.get(); t && hintCache_.update(engine(), hintSource_))
        t->setText(hintCache_.resolved());
}

// A player who picks up the other device sees the hint name its controls at once.
void Controls_Menu::onFrame() {
    Menu_Screen::onFrame();
    updateHint();
}

void Controls_Menu::refresh() {
    const auto& r = menuRows();
    if (r.empty()) return;
    if (Text* t = r[0].value.get()) t->setText(std::string("< ") + deviceName(device_) + " >");
    if (device_ != Device::Touch) {
        if (Input* in = engine().system<Input>())
            slots_ = bindingSlots(*in, device_ == Device::Gamepad ? "Gamepad" : "Keyboard");
        bool anyConflict = false;
        for (std::size_t i = 0; i < slots_.size() && i + 1 < r.size(); ++i) {
            Text* t = r[i + 1].value.get();
            if (!t) continue;
            const Binding_Slot& s = slots_[i];
            anyConflict = anyConflict || s.conflict;
            if (int(i) == listening_) {
                t->setText(device_ == Device::Gamepad ? "PRESS A BUTTON" : "PRESS A KEY");
                t->setColor(Menu_Style::kHighlight);
            } else {
                t->setText(controlDisplayName(s.path) + (s.conflict ? " !" : ""));
                t->setColor(s.conflict ? Menu_Style::kConflict : Menu_Style::kValue);
            }
        }
        if (listening_ >= 0)
            setHint(device_ == Device::Gamepad ? "PRESS A BUTTON OR PUSH A STICK  -  ESC: CANCEL"
                                               : "PRESS THE NEW KEY  -  ESC: CANCEL");
        else if (anyConflict)
            setHint("! THE SAME CONTROL DOES TWO THINGS");
        else
            setHint("{choose}: CHANGE    {back}: BACK");
    } else {
        setHint("SHOWN ON A TOUCH SCREEN");
    }
}

void Controls_Menu::step(int row, int direction) {
    if (row != 0 || listening_ >= 0) return;
    const int n = 3;
    showDevice(Device((int(device_) + direction + n) % n));
}

void Controls_Menu::OnRow(int index) {
    // A submit key pressed while waiting is the new binding, not a click.
    if (listening_ >= 0) return;
    const int rows = int(menuRows().size());
    if (index == 0) {
        step(0, 1);
        return;
    }
    if (index == rows - 1) {
        Back();
        return;
    }
    if (device_ == Device::Touch) return;
    if (index == rows - 2) {
        if (Input* in = engine().system<Input>()) in->resetBindings();
        refresh();
        return;
    }
    const int slot = index - 1;
    if (slot < 0 || slot >= int(slots_.size())) return;
    listening_ = slot;
    // What is down now (the key that submitted this row) does not count until let go.
    if (const Input* in = engine().system<Input>()) heldWhenAsked_ = in->heldControls();
    refresh();
}

bool Controls_Menu::takeInput(Input& input) {
    if (listening_ < 0) return false;
    if (input.keyPressed(Key::Escape)) {
        listening_ = -1;
        refresh();
        return true;
    }
    const std::vector<std::string> held = input.heldControls();
    // Controls let go since the question was asked may count when pressed again.
    std::erase_if(heldWhenAsked_,
                  [&](const std::string& p) { return std::find(held.begin(), held.end(), p) == held.end(); });
    const std::string_view want = device_ == Device::Gamepad ? "Gamepad" : "Keyboard";
    for (const std::string& path : held) {
        if (controlDevice(path) != want) continue;
        if (std::find(heldWhenAsked_.begin(), heldWhenAsked_.end(), path) != heldWhenAsked_.end()) continue;
        input.setBindingOverride(slots_[std::size_t(listening_)].bindingId, path);
        listening_ = -1;
        refresh();
        return true;
    }
    return true;  // while waiting, nothing else of the screen reacts
}

}  // namespace booster
