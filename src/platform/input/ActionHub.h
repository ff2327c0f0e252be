#pragma once
// Private to the input folder: the enabled actions that the Input subsystem updates after it has
// read the devices each frame.
#include <cstdint>
#include <vector>

namespace booster {
class Input;
class InputAction;
class InputActionAsset;
}  // namespace booster

namespace booster::detail {

struct ActionHub {
    // Slots of disabled actions are cleared during an update and compacted after it, so that
    // callbacks may enable and disable actions (or destroy whole wrappers) while it runs.
    std::vector<InputAction*> actions;
    // Every live document reading this input, so that a rebinding reaches them all at once.
    std::vector<InputActionAsset*> assets;
    bool updating = false;
    InputAction* current = nullptr;
    bool currentGone = false;

    void add(InputAction* a);
    void remove(InputAction* a);
    void update(const Input& input, std::uint64_t frame);
};

}  // namespace booster::detail
