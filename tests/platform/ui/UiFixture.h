#pragma once
// A headless interface scene: offscreen renderer, scripted input, the interface system, a small
// asset folder with a block font (every glyph a solid 4×8 block, advance 5) and a component that
// writes down the calls that buttons make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/Support.h"

namespace booster::test {

// Records the operations called on it by name.
class CallLog : public Component {
  public:
    std::vector<std::string> calls;
    void Note(std::string what) { calls.push_back(std::move(what)); }
    void Bump() { calls.push_back("bump"); }
    static void describe(TypeBuilder<CallLog>& t) {
        t.operation("Note", &CallLog::Note).operation("Bump", &CallLog::Bump);
    }
};

// Writes the asset folder used by the interface tests.
std::filesystem::path writeUiAssets(const TempDir& dir);

inline constexpr int kMouse = kMousePointer;

struct UiWorld {
    explicit UiWorld(int width = 200, int height = 100);

    // Loads a scene document (objects at the top level) and runs one frame so it is laid out.
    void load(const std::string& objectsJson);
    SceneObject& obj(const std::string& name);
    CallLog& log() { return *obj("Log").get<CallLog>(); }

    // Input for the next frame, then that frame.
    void press(int pointer, float x, float y);
    void move(int pointer, float x, float y);
    void release(int pointer, float x, float y);
    void tap(Key key);
    void tapPad(GamepadButton button);
    void queue(InputEvent e) { input->queue(e); }
    void frame(double dt = 0.02) { engine.frame(dt); }

    // Output pixels after drawing a frame.
    Color pixel(int x, int y) const { return renderer->readPixel(x, y); }
    // Columns of row `y` whose pixel is mostly red.
    std::vector<int> redColumns(int y) const;

    TempDir dir;
    Engine engine;
    Input* input = nullptr;
    Renderer* renderer = nullptr;
    UiSystem* ui = nullptr;
};

// JSON for an element placed by its top-left corner in a canvas of scale 1 (x right, y down
// from the canvas's top-left, as the window sees it), with extra components.
std::string element(const std::string& name, float x, float y, float w, float h,
                    const std::string& components = "", const std::string& children = "");
// A button whose three lists note "press:NAME", "release:NAME" and "click:NAME" on "Log".
std::string button(const std::string& name, float x, float y, float w, float h,
                   const std::string& extra = "");
// A canvas object holding `children` (comma-separated JSON objects).
std::string canvas(const std::string& children, const std::string& fields = "");

}  // namespace booster::test
