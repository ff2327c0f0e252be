#pragma once
// A small asset folder for animator tests: one sheet "t" of four 1×1 frames "f0"…"f3", and
// controllers written on demand; an engine on it with the animation and render types.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Support.h"

namespace booster::test {

// Writes sprites/<name>.png with `count` 1×1 frames side by side.
void writeSheet(const std::filesystem::path& assetsRoot, const std::string& name, int count);

// Hears animation events: records "operation" or "operation:arg" with the frame it was on.
class EventLog : public Component {
  public:
    std::vector<std::string> calls;
    std::function<void()> onHit;  // runs inside Hit, after it is recorded

    void Hit() {
        calls.push_back("Hit");
        if (onHit) onHit();
    }
    void Other() { calls.push_back("Other"); }
    void Say(std::string what) { calls.push_back("Say:" + what); }
    static void describe(TypeBuilder<EventLog>& t) {
        t.operation("Hit", &EventLog::Hit)
            .operation("Other", &EventLog::Other)
            .operation("Say", &EventLog::Say);
    }
};

// A second listener, to show that every component with the operation hears it.
class EchoLog : public Component {
  public:
    int hits = 0;
    float level = 0;
    Color tint = Color::white();
    void Hit() { ++hits; }
    static void describe(TypeBuilder<EchoLog>& t) {
        t.field("level", &EchoLog::level).field("tint", &EchoLog::tint).operation("Hit", &EchoLog::Hit);
    }
};

// An interface-like graphic: a sprite and a colour as editor fields, no SpriteRenderer.
class Swatch : public Component {
  public:
    SpriteRef sprite;
    Color color = Color::white();
    static void describe(TypeBuilder<Swatch>& t) {
        t.field("sprite", &Swatch::sprite).field("color", &Swatch::color);
    }
};

class AnimFixture : public ::testing::Test {
  protected:
    AnimFixture();

    // Writes assets/anim/<name>.json.
    void writeController(const std::string& name, const std::string& json);
    AnimatorControllerRef load(const std::string& name) {
        return engine.assets().get<AnimatorController>(name);
    }
    // The message of the LoadError that loading `json` as a controller raises ("" when none).
    std::string loadError(const std::string& json);

    // An object with a SpriteRenderer (unless not `withRenderer`), an Animator playing
    // `controllerJson` and an EventLog.
    Animator& make(const std::string& controllerJson, const std::string& name = "C",
                   bool withRenderer = true);
    SpriteRenderer& renderer(Animator& a) { return *a.object().get<SpriteRenderer>(); }
    EventLog& events(Animator& a) { return *a.object().get<EventLog>(); }
    // The frame on show, read from the SpriteRenderer ("f2"), or "" without a sprite.
    std::string shown(Animator& a);

    void frames(int n, double dt = 0.1) { runFrames(engine, n, dt); }

    TempDir dir;
    std::filesystem::path root;
    Engine engine;
    int made_ = 0;
};

}  // namespace booster::test
