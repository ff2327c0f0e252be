#pragma once
// The game's action map and its wrapper. Each user makes its own wrapper and enables only the
// action it needs, so the player's wrapper never sees a pause and the pause button's never moves
// the player. The same document ships as assets/input/Input_Master.json.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Actions.h"

namespace booster {

class Engine;
class Input;

class Input_Master {
  public:
    // The action map document, built in.
    static const char* const kDocument;

    // Values come from `input`; from the engine's Input subsystem (none: actions never actuate).
    explicit Input_Master(Input& input);
    explicit Input_Master(Engine& engine);
    ~Input_Master();
    Input_Master(const Input_Master&) = delete;
    Input_Master& operator=(const Input_Master&) = delete;

    class IPlayerActions {
      public:
        virtual ~IPlayerActions() = default;
        virtual void OnMovement(CallbackContext& context) = 0;
        virtual void OnPause(CallbackContext& context) = 0;
    };

    class PlayerActions {
      public:
        explicit PlayerActions(Input_Master& wrapper) : m_Wrapper(&wrapper) {}
        InputAction& Movement() const;
        InputAction& Pause() const;
        InputActionMap& Get() const;
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        operator InputActionMap&() const { return Get(); }
        // Moves the three reports of both actions from the previous receiver to `instance`
        // (none: just removes them).
        void SetCallbacks(IPlayerActions* instance) const;

      private:
        Input_Master* m_Wrapper;
    };

    // The parsed document; none after Dispose.
    std::unique_ptr<InputActionAsset> asset;

    // Destroys the document; the wrapper must not be used afterwards (its views throw).
    void Dispose();
    std::optional<std::string>& bindingMask();
    std::optional<std::vector<std::string>>& devices();
    const std::vector<ControlScheme>& controlSchemes() const;
    bool Contains(const InputAction& action) const;
    std::vector<InputAction*> GetEnumerator() const;
    void Enable();
    void Disable();
    PlayerActions Player() { return PlayerActions(*this); }

  private:
    void init(Input* input);
    InputActionAsset& live() const;

    InputActionMap* m_Player = nullptr;
    IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
    InputAction* m_Player_Movement = nullptr;
    InputAction* m_Player_Pause = nullptr;
};

}  // namespace booster
