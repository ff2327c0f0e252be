/*
 * Builds an engine with Input attached and supplies ready-made events, so that a test reads as
 * queue, frame, check. Events passed to input.queue() take effect when frame() next steps the
 * engine by 0.02, so assertions belong after that call. The event builders are static and touch no
 * rig state, which lets tables of events be built before or apart from any frame.
 */
#pragma once
// A headless engine with the Input subsystem, and shorthands for the events tests queue.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/Support.h"

namespace booster::test {

struct InputRig {
    Engine engine{EngineConfig{assetsDir(), 1, false}};
    // Has to stay below engine: members are initialised in declaration order, and this reference
    // comes from a call on it.
    Input& input = engine.addSystem<Input>(engine);

    void frame() { engine.frame(0.02); }

    static InputEvent key(Key k, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = k;
        return e;
    }
    static InputEvent pad(int id, GamepadButton b, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp;
        e.pad = id;
        e.button = b;
        return e;
    }
    static InputEvent stick(int id, float x, float y) {
        InputEvent e;
        e.kind = InputEvent::Kind::PadStick;
        e.pad = id;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent connect(int id, bool on = true) {
        InputEvent e;
        e.kind = on ? InputEvent::Kind::PadConnect : InputEvent::Kind::PadDisconnect;
        e.pad = id;
        return e;
    }
    static InputEvent pointer(int id, InputEvent::Kind kind, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.pointer = id;
        e.x = x;
        e.y = y;
        return e;
    }
};

}  // namespace booster::test
