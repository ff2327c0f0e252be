#pragma once
// Input actions read from a JSON action map: an asset holds maps, a map holds actions and the
// bindings that feed them. Actions are off until enabled; an enabled action is updated once per
// frame, right after the Input subsystem has read the devices, and reports its changes through
// three callback lists (started, performed, canceled).
//
// The document:
//   { "name": "...", "maps": [ { "name": "...", "id": "<uuid>",
//       "actions":  [ { "name", "type" ("Value" | "Button" | "PassThrough"), "id",
//                       "expectedControlType", "processors", "interactions" } ],
//       "bindings": [ { "name", "id", "path", "interactions", "processors", "groups", "action",
//                       "isComposite", "isPartOfComposite" } ] } ],
//     "controlSchemes": [ { "name", "bindingGroup", "devices": [ { "devicePath", "isOptional",
//                       "isOR" } ] } ] }
// A composite binding ("path" "2DVector", optionally "2DVector(mode=N)": 0 digital normalised,
// the default; 1 digital; 2 analogue) is followed by its parts "up", "down", "left", "right".
// Control paths: "<Keyboard>/KEY", "<Gamepad>/BUTTON", "<Gamepad>/leftStick" (a 2D control),
// "<Gamepad>/leftStick/up" (one direction, 0..1), "<Gamepad>/leftTrigger", "<Mouse>/leftButton".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace booster {

class Input;
class InputAction;
class InputActionMap;
class InputActionAsset;
namespace detail {
struct ActionHub;
}

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };
const char* phaseName(InputActionPhase phase);

// What a callback receives. Valid during the call.
struct CallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vec2 value{};  // the action's value at the report (a button's in x)
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
    Vec2 readVector2() const { return value; }
    float readFloat() const { return value.x; }
    bool readButton() const;
};

// One of an action's three report lists. Callbacks may add or remove callbacks (and enable or
// disable actions) while a report is running; a callback removed during a report is not called.
class ActionEvent {
  public:
    using Callback = std::function<void(CallbackContext&)>;
    using Id = std::uint64_t;
    // `owner`, when given, identifies the callback for remove(owner) (one per owner is usual).
    Id add(Callback callback, const void* owner = nullptr);
    bool remove(Id id);
    // Removes every callback added with that owner; returns how many went.
    int removeOwner(const void* owner);
    bool empty() const;
    std::size_t size() const;
    void invoke(CallbackContext& context);

  private:
    struct Entry {
        Id id;
        const void* owner;
        Callback callback;
    };
    // Shared so that a report in progress survives the action being destroyed by a callback.
    struct State {
        std::vector<Entry> entries;
        Id next = 1;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct InputBinding {
    std::string id, name, path, interactions, processors, groups, action;
    bool isComposite = false;
    bool isPartOfComposite = false;
    // The player's rebinding, on top of the document's `path` (which stays as written); empty:
    // none.
    std::string overridePath;
    const std::string& effectivePath() const { return overridePath.empty() ? path : overridePath; }
};

// Whether `path` names a control the action system can read ("<Keyboard>/w", "<Gamepad>/start").
bool isControlPath(std::string_view path);
// "Keyboard", "Gamepad" or "Mouse" for a control path; empty for anything else.
std::string_view controlDevice(std::string_view path);

struct ControlScheme {
    struct Device {
        std::string devicePath;
        bool isOptional = false;
        bool isOR = false;
    };
    std::string name, bindingGroup;
    std::vector<Device> devices;
};

class InputAction {
  public:
    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    const std::string& processors() const { return processors_; }
    const std::string& interactions() const { return interactions_; }
    InputActionMap& actionMap() const { return *map_; }
    // The bindings of this action, in document order (composites with their parts).
    std::vector<const InputBinding*> bindings() const;

    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }

    // The current value; zero while disabled.
    Vec2 readVector2() const { return value_; }
    float readFloat() const { return value_.x; }
    // Actuated past the press point (0.5).
    bool isPressed() const { return pressed_; }
    bool wasPressedThisFrame() const { return pressedFrame_ != 0 && pressedFrame_ == frame_; }
    bool wasReleasedThisFrame() const { return releasedFrame_ != 0 && releasedFrame_ == frame_; }

    ActionEvent started, performed, canceled;

    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;
    ~InputAction();

  private:
    friend class InputActionMap;
    friend class InputActionAsset;
    friend struct detail::ActionHub;
    InputAction() = default;
    void update(const Input& input, std::uint64_t frame, detail::ActionHub& hub);
    Vec2 evaluate(const Input& input) const;
    void report(InputActionPhase phase);
    Input* liveInput() const;

    std::string name_, id_, expectedControlType_, processors_, interactions_;
    InputActionType type_ = InputActionType::Value;
    InputActionMap* map_ = nullptr;
    struct Source;  // a single binding or a composite, resolved to controls
    std::vector<Source> sources_;
    bool enabled_ = false;
    bool waitForRelease_ = false;  // a button held when enabled must be let go first
    bool pressed_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vec2 value_{};
    Vec2 reported_{};  // the value the last report told of
    std::uint64_t frame_ = 0, pressedFrame_ = 0, releasedFrame_ = 0;
};

class InputActionMap {
  public:
    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset& asset() const { return *asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // None when the map has no action of that name.
    InputAction* FindAction(std::string_view name) const;

    void Enable();
    void Disable();
    // True while any of its actions is enabled.
    bool enabled() const;

    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

  private:
    friend class InputActionAsset;
    friend class InputAction;
    InputActionMap() = default;
    void resolve();
    std::string name_, id_;
    InputActionAsset* asset_ = nullptr;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

class InputActionAsset {
  public:
    // Parses an action map document. `input` is where values come from; with none the actions
    // never actuate. `fileName` names the document in errors, which are LoadErrors of the form
    // "file: /maps/0/bindings/3/path: message".
    static std::unique_ptr<InputActionAsset> fromJson(const std::string& text, Input* input,
                                                      const std::string& fileName = "<action map>");
    static std::unique_ptr<InputActionAsset> fromFile(const std::filesystem::path& path, Input* input);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    const std::vector<ControlScheme>& controlSchemes() const { return schemes_; }
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action" or a bare action name (first match in map order).
    InputAction* FindAction(std::string_view name) const;
    bool Contains(const InputAction& action) const;
    // Every action of every map, in document order.
    std::vector<InputAction*> actions() const;

    void Enable();
    void Disable();

    // --- binding overrides, found by the binding's "id". A composite row cannot be overridden,
    // only its parts. Applying the document's own path (or an empty one) removes the override.
    // False for an unknown id or a path that names no control; nothing changes then.
    bool applyBindingOverride(std::string_view bindingId, const std::string& path);
    void removeAllBindingOverrides();
    InputBinding* findBinding(std::string_view id, InputActionMap** map = nullptr) const;

    // Only bindings whose "groups" (';'-separated) contain the mask's group take part; none:
    // every binding.
    std::optional<std::string> bindingMask;
    // Only bindings to these device kinds ("Keyboard", "Gamepad", "Mouse") take part; none: all.
    std::optional<std::vector<std::string>> devices;

  private:
    friend class InputAction;
    friend struct detail::ActionHub;
    InputActionAsset() = default;
    bool bindingAllowed(std::string_view groups, std::string_view device) const;

    // Before the maps: their actions unregister from the hub while the maps are destroyed.
    std::weak_ptr<detail::ActionHub> hub_;
    Input* input_ = nullptr;
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<ControlScheme> schemes_;
};

}  // namespace booster
