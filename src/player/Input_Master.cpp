/*
 * Wraps an action asset parsed from the JSON text embedded below, giving typed access to its one
 * map and the two actions in it. A constructor runs init, which parses the document and caches
 * pointers to the map and actions, or throws. From then on the methods that need the asset pass
 * through live(), which throws once Dispose has released it. PlayerActions reaches the cached
 * pointers through its wrapper, and its SetCallbacks connects one listener at a time to the events
 * of both actions.
 */
#include "player/Input_Master.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/input/Input.h"

namespace booster {

// Kept identical to assets/input/Input_Master.json (a test compares the two).
const char* const Input_Master::kDocument = R"json({
    "name": "Input_Master",
    "maps": [
        {
            "name": "Player",
            "id": "fd39d17b-41dd-43b6-89dd-447a3d4811f0",
            "actions": [
                {
                    "name": "Movement",
                    "type": "PassThrough",
                    "id": "5be06ee0-9937-4e89-b9ca-ec4d1830f12e",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": ""
                },
                {
                    "name": "Pause",
                    "type": "Button",
                    "id": "a82ff49d-d386-4db5-b915-5a0b5f4d715e",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": ""
                }
            ],
            "bindings": [
                {
                    "name": "ArrowKeys",
                    "id": "48af9ddb-49d5-454f-bd89-66b3f8091d08",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "5266e907-52ef-45f9-9b93-73bcfa3f63fb",
                    "path": "<Keyboard>/upArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "739081cb-f8df-4690-af23-b421f7cf6148",
                    "path": "<Keyboard>/downArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "6f4e4721-e199-4d8c-a43a-1cdd73e41456",
                    "path": "<Keyboard>/leftArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "4768bd37-c6ff-4421-8f01-5bc4227cd125",
                    "path": "<Keyboard>/rightArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "WASD",
                    "id": "8af48505-c61c-4078-91a3-8a09ba146da9",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "cb7562f6-d522-431d-8d57-0ecdbd749be8",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "00da2e16-b549-41f8-9b20-e2cb27a6c5c8",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "7c9c34db-89b0-4f1c-8363-837fc8ab0831",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "6618d464-ab56-47a5-9799-ef73397b20c4",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "LeftStick",
                    "id": "67ec18bc-02c4-414b-98c6-7d6872d93a9a",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "e226f5f5-4cca-42cb-bd32-b49b39baf087",
                    "path": "<Gamepad>/leftStick/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "4e6bb5d4-eef9-4511-a841-b52a585a6656",
                    "path": "<Gamepad>/leftStick/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "9b3f79e4-2ace-4519-aacb-7b56476de5c5",
                    "path": "<Gamepad>/leftStick/left",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "f4f65d64-9385-45c0-ad2c-ca3157688e70",
                    "path": "<Gamepad>/leftStick/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "DPad",
                    "id": "6bb53a66-802d-46c9-80f9-d7c42645b13e",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "5211332f-9686-4914-a3e5-7ac17c56eb4f",
                    "path": "<Gamepad>/dpad/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "0da1ae56-a548-4b88-8e16-6297ff5bb2b6",
                    "path": "<Gamepad>/dpad/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "36773944-9dde-400a-b598-3377ab07d50d",
                    "path": "<Gamepad>/dpad/left",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "37854a61-4444-4938-873c-d87c41a21b71",
                    "path": "<Gamepad>/dpad/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "4f00bb99-ef02-4585-bf8b-636766208dde",
                    "path": "<Keyboard>/escape",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Pause",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "225e2829-a3d8-49ed-94db-44d9e516814e",
                    "path": "<Gamepad>/start",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Pause",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
}
)json";

// Input comes as a reference, so by this route init gets a non-null pointer.
Input_Master::Input_Master(Input& input) {
    init(&input);
}

// Looks Input up in the engine and passes the resulting pointer on as it is; no check for null is
// made here.
Input_Master::Input_Master(Engine& engine) {
    init(engine.system<Input>());
}

// Does not go through Dispose: the members are simply destroyed, and what they own goes with them.
Input_Master::~Input_Master() = default;

// Fills the asset and the cached pointers together, so that after a successful constructor the
// three pointers are non-null until Dispose. A throw from here leaves the constructor, so no
// half-built wrapper can be used.
void Input_Master::init(Input* input) {
    // In the document, Movement has four 2DVector composites (ArrowKeys, WASD, LeftStick, DPad),
    // each followed by its four parts named up, down, left and right: 4 x 5 = 20 entries. Pause
    // has two plain bindings, which makes 22 in all. The parts directly follow their composite, an
    // order to keep when editing the text.
    asset = InputActionAsset::fromJson(kDocument, input, "Input_Master");
    // The names looked up here and below must match the document's text; a rename in one place
    // alone ends in a LoadError when the wrapper is constructed.
    m_Player = asset->FindActionMap("Player");
    // Has to come before the action lookups, which go through m_Player.
    if (!m_Player) throw LoadError("Input_Master: the action map has no map \"Player\"");
    m_Player_Movement = m_Player->FindAction("Movement");
    m_Player_Pause = m_Player->FindAction("Pause");
    // Both lookups are done before either is checked; if both actions were missing, the error
    // would name Movement.
    if (!m_Player_Movement) throw LoadError("Input_Master: map \"Player\" has no action \"Movement\"");
    if (!m_Player_Pause) throw LoadError("Input_Master: map \"Player\" has no action \"Pause\"");
}

// The single gate to the asset: the forwarding methods use the reference it returns, while
// PlayerActions calls it just for the throw. It is const yet returns a mutable asset, so const
// methods such as GetEnumerator can still hand out actions that the caller may change.
InputActionAsset& Input_Master::live() const {
    // std::logic_error rather than LoadError, as this is a mistake in the order of calls and not
    // bad data.
    if (!asset) throw std::logic_error("Input_Master used after Dispose");
    return *asset;
}

// Ends the wrapper's use: afterwards live() throws, and so do the methods built on it. A second
// call finds everything already empty and changes nothing.
void Input_Master::Dispose() {
    // The cached pointers lead into the asset, so they are cleared along with it; none is left
    // pointing at a destroyed map or action.
    m_Player = nullptr;
    m_Player_Movement = nullptr;
    m_Player_Pause = nullptr;
    // The listener is forgotten without removeOwner calls, since the events it was added to belong
    // to the actions of the asset released next.
    m_PlayerActionsCallbackInterface = nullptr;
    asset.reset();
}

// Returns a reference to the asset's own field, so assigning through it changes the live asset.
// The reference must not be kept past Dispose.
std::optional<std::string>& Input_Master::bindingMask() {
    return live().bindingMask;
}
// Like bindingMask, a writable reference into the asset with the same lifetime.
std::optional<std::vector<std::string>>& Input_Master::devices() {
    return live().devices;
}
// Refers to the list inside the asset, so copy it if it has to outlive Dispose. The document's own
// controlSchemes array is empty.
const std::vector<ControlScheme>& Input_Master::controlSchemes() const {
    return live().controlSchemes();
}
// Throws after Dispose instead of answering false.
bool Input_Master::Contains(const InputAction& action) const {
    return live().Contains(action);
}
// The vector is the caller's own, but its pointers lead to the asset's actions and are good only
// while the asset lives.
std::vector<InputAction*> Input_Master::GetEnumerator() const {
    return live().actions();
}
// Acts on the asset as a whole, so Movement and Pause are switched together; to switch just one,
// go through PlayerActions.
void Input_Master::Enable() {
    live().Enable();
}
// The counterpart of Enable, also for the whole asset. It throws after Dispose, so in a teardown
// it has to be called first.
void Input_Master::Disable() {
    live().Disable();
}

// PlayerActions holds no action itself but reads the wrapper's pointer at each call, so a
// PlayerActions obtained before Dispose throws afterwards too.
InputAction& Input_Master::PlayerActions::Movement() const {
    // Called for its throw, the result being unused: after Dispose the pointer below is null and
    // dereferencing it would be undefined behaviour.
    m_Wrapper->live();
    return *m_Wrapper->m_Player_Movement;
}

// Same guard as Movement; init has already made sure that the action exists.
InputAction& Input_Master::PlayerActions::Pause() const {
    m_Wrapper->live();
    return *m_Wrapper->m_Player_Pause;
}

// Gives the map itself, for callers who want to handle its actions as a group; the same guard
// applies after Dispose.
InputActionMap& Input_Master::PlayerActions::Get() const {
    m_Wrapper->live();
    return *m_Wrapper->m_Player;
}

// Replaces the current listener. Setting A adds six handlers, three events for each of two
// actions; setting B then removes A's six and adds six for B; null removes them and adds nothing.
// Setting the same listener again first takes its old handlers off, so it is not called twice for
// one event.
void Input_Master::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    // Fetched before anything is changed: on a disposed wrapper this throws with the callback
    // state untouched.
    InputAction& movement = Movement();
    InputAction& pause = Pause();
    // Lambdas cannot be compared with each other, so handlers are taken off by the owner they were
    // added with, which is the listener's address.
    if (IPlayerActions* old = m_Wrapper->m_PlayerActionsCallbackInterface) {
        for (ActionEvent* e : {&movement.started, &movement.performed, &movement.canceled})
            e->removeOwner(old);
        for (ActionEvent* e : {&pause.started, &pause.performed, &pause.canceled}) e->removeOwner(old);
    }
    // Stored even when null, so that the next call knows there is nothing to remove.
    m_Wrapper->m_PlayerActionsCallbackInterface = instance;
    if (!instance) return;
    // Started, performed and canceled all lead to the same OnMovement, which gets just the context
    // to tell them apart. The lambda captures the raw pointer, so the listener must stay alive
    // until it is replaced, cleared with null or the wrapper is disposed of.
    for (ActionEvent* e : {&movement.started, &movement.performed, &movement.canceled})
        e->add([instance](CallbackContext& c) { instance->OnMovement(c); }, instance);
    // Pause is wired the same way, with the same owner, so that one later SetCallbacks call can
    // detach both actions.
    for (ActionEvent* e : {&pause.started, &pause.performed, &pause.canceled})
        e->add([instance](CallbackContext& c) { instance->OnPause(c); }, instance);
}

}  // namespace booster
