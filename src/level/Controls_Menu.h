#pragma once
// The controls screen: the bindings of the device in use (keyboard, gamepad or the touch
// controls), switchable to the others. On the keyboard and the gamepad every row can be rebound:
// submit a row, then press the new key or button (Escape cancels). A control used by two actions
// shows red on both rows. The last rows reset every binding and go back.
#include <string>
#include <vector>

#include "level/Control_Bindings.h"
#include "level/Control_Prompts.h"
#include "level/Menu_Screen.h"

namespace booster {

class Controls_Menu : public Menu_Screen {
  public:
    Ref<Text> hintText;  // a line under the list for what to do now; may be unset

    enum class Device { Keyboard, Gamepad, Touch };

    static void describe(TypeBuilder<Controls_Menu>& t);

    void OnRow(int index) override;
    Device device() const { return device_; }
    void showDevice(Device d);
    // Rebinding: the slot waiting for its control, or -1.
    int listeningSlot() const { return listening_; }
    const std::vector<Binding_Slot>& slots() const { return slots_; }

  protected:
    void onEnable() override;
    void onFrame() override;
    void build() override;
    void refresh() override;
    void step(int row, int direction) override;
    bool takeInput(Input& input) override;

  private:
    void rebuild();
    void setHint(const std::string& text);
    void updateHint();
    std::string hintSource_;  // may name controls ("{back}"), resolved for the device in use
    Control_Prompt_Cache hintCache_;
    Device device_ = Device::Keyboard;
    std::vector<Binding_Slot> slots_;
    int listening_ = -1;
    std::vector<std::string> heldWhenAsked_;
};

}  // namespace booster
