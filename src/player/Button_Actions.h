#pragma once
// The player's three buttons as actions, beside Input_Master's document: jump (A), use the held
// item (B) and the health refill. Their default bindings are the fixed keys and buttons the
// player always had (Space / gamepad A, Alt either side / gamepad B, R / gamepad Y), so with no
// rebinding nothing changes; the player's rebindings apply to them as to Input_Master.
// The same document ships as assets/input/Button_Actions.json.
#include <memory>

#include "platform/input/Actions.h"

namespace booster {

class Engine;
class Input;

class Button_Actions {
  public:
    static const char* const kDocument;

    explicit Button_Actions(Input& input);
    explicit Button_Actions(Engine& engine);
    Button_Actions(const Button_Actions&) = delete;
    Button_Actions& operator=(const Button_Actions&) = delete;

    std::unique_ptr<InputActionAsset> asset;

    InputAction& Jump() const { return *jump_; }
    InputAction& Use() const { return *use_; }
    InputAction& Refill() const { return *refill_; }
    void Enable() { asset->Enable(); }
    void Disable() { asset->Disable(); }

  private:
    void init(Input* input);
    InputAction* jump_ = nullptr;
    InputAction* use_ = nullptr;
    InputAction* refill_ = nullptr;
};

}  // namespace booster
