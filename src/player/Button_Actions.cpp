/*
 * Builds an action asset from the JSON text embedded below and keeps direct pointers to its three
 * actions. Both constructors end in init, which parses the document, looks each action up by map
 * and name, and throws if one is missing. The accessors can therefore dereference the pointers
 * without a check. The pointers lead into the asset, so they are good for as long as it is held.
 */
#include "player/Button_Actions.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/input/Input.h"

namespace booster {

// Kept identical to assets/input/Button_Actions.json (a test compares the two).
const char* const Button_Actions::kDocument = R"json({
    "name": "Button_Actions",
    "maps": [
        {
            "name": "Buttons",
            "id": "0b7c3f52-6a1e-4d0c-9a55-2f8e6c1d7b40",
            "actions": [
                { "name": "Jump", "type": "Button", "id": "3c9e0a41-58d2-4f67-8b1a-9d4e2c7f6a13", "expectedControlType": "Button", "processors": "", "interactions": "" },
                { "name": "Use", "type": "Button", "id": "7e2d5b90-1c4a-4e38-a6f7-0b9c3d8e5f21", "expectedControlType": "Button", "processors": "", "interactions": "" },
                { "name": "Refill", "type": "Button", "id": "a4f18c37-9b2e-45d6-8c0a-6e1f7d3b2c98", "expectedControlType": "Button", "processors": "", "interactions": "" }
            ],
            "bindings": [
                { "name": "", "id": "c1e7a2d4-3f58-4b96-a0c2-8d5e9f1b6a07", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false },
                { "name": "", "id": "5d2b8f61-0e4c-4a7d-9b3f-1c6a8e2d4f75", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false },
                { "name": "", "id": "9f4a1c82-6d3e-4b05-8e7a-2b9d5c0f3e16", "path": "<Keyboard>/alt", "interactions": "", "processors": "", "groups": "", "action": "Use", "isComposite": false, "isPartOfComposite": false },
                { "name": "", "id": "e8b3d056-2a7f-4c91-b4d8-7f0e1a6c9b32", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "", "groups": "", "action": "Use", "isComposite": false, "isPartOfComposite": false },
                { "name": "", "id": "2a6f9e13-8c5b-4d07-a3e1-5b8c0d4f7a69", "path": "<Keyboard>/r", "interactions": "", "processors": "", "groups": "", "action": "Refill", "isComposite": false, "isPartOfComposite": false },
                { "name": "", "id": "6c0d4b78-5e9a-4f12-b7c3-3a2e8f6d1b54", "path": "<Gamepad>/buttonNorth", "interactions": "", "processors": "", "groups": "", "action": "Refill", "isComposite": false, "isPartOfComposite": false }
            ]
        }
    ],
    "controlSchemes": []
}
)json";

// Input comes as a reference here, so init gets a non-null pointer by this route.
Button_Actions::Button_Actions(Input& input) {
    init(&input);
}

// The engine's lookup yields a pointer, which goes on to init without a check here.
Button_Actions::Button_Actions(Engine& engine) {
    init(engine.system<Input>());
}

// Runs inside the constructors: a throw from here means no object is made, and an asset already
// parsed is released with its member.
void Button_Actions::init(Input* input) {
    asset = InputActionAsset::fromJson(kDocument, input, "Button_Actions");
    // The path is the map name, a slash and the action name, and must match kDocument: renaming
    // "Jump" there alone would end in the LoadError below.
    jump_ = asset->FindAction("Buttons/Jump");
    use_ = asset->FindAction("Buttons/Use");
    refill_ = asset->FindAction("Buttons/Refill");
    if (!jump_ || !use_ || !refill_)
        throw LoadError("Button_Actions: map \"Buttons\" lacks Jump, Use or Refill");
}

}  // namespace booster
