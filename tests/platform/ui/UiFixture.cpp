/*
 * Builds the world that the interface tests run in. The constructor writes a small asset folder,
 * starts an engine on it, adds input, an offscreen renderer and the interface system, and
 * registers the component types that scenes name. Tests compose scene text with the element,
 * button and canvas builders and pass it to load, which adds the "Log" object that the buttons'
 * lists call. The input helpers then queue an event and run a frame, so results can be read as
 * soon as they return.
 */
#include "UiFixture.h"

#include <stb_image_write.h>

#include "platform/render/RenderTypes.h"

namespace booster::test {

std::filesystem::path writeUiAssets(const TempDir& dir) {
    dir.write("assets/settings/project.json", R"({"layers": ["Default", "UI"]})");
    dir.write("assets/scenes/build.json", R"({"scenes": []})");
    // Glyphs side by side in a 4·n × 8 image, all white: each draws as a solid block.
    const std::string chars = "AB?";
    // Three characters give an image 12 pixels wide and 8 high.
    const int w = 4 * int(chars.size()), h = 8;
    std::vector<unsigned char> rgba(std::size_t(w * h * 4), 255);
    const auto png = dir / "assets/fonts/pixel.png";
    dir.write("assets/fonts/pixel.json", "{}");  // makes the folder
    stbi_write_png(png.string().c_str(), w, h, 4, rgba.data(), w * 4);
    std::string glyphs;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i) glyphs += ", ";
        // Glyph i starts at column 4 * i, so "?" (i = 2) starts at 8. An advance of 5 on a width
        // of 4 leaves one empty column between letters.
        glyphs += "\"" + std::string(1, chars[i]) + "\": {\"x\": " + std::to_string(4 * i) +
                  ", \"y\": 0, \"w\": 4, \"h\": 8, \"advance\": 5}";
    }
    // Replaces the placeholder written above, which had to exist first because stbi_write_png does
    // not create folders.
    dir.write("assets/fonts/pixel.json", "{\"lineHeight\": 8, \"glyphs\": {" + glyphs + "}}");
    return dir / "assets";
}

// The engine is built from the path that writeUiAssets returns, so the member dir has to stay
// declared before engine: members are initialised in declaration order.
UiWorld::UiWorld(int width, int height) : engine{EngineConfig{writeUiAssets(dir), 1, true}} {
    input = &engine.addSystem<Input>(engine);
    RenderConfig rc;
    rc.backend = RenderBackend::Offscreen;
    rc.width = width;
    rc.height = height;
    rc.debugLines = false;
    renderer = &engine.addSystem<Renderer>(engine, rc);
    ui = &engine.addSystem<UiSystem>(engine);
    registerRenderTypes(engine.types());
    registerUiTypes(engine.types());
    engine.types().add<CallLog>("CallLog");
}

// The text is pasted after the "Log" entry and a comma, so it must hold at least one object, with
// several separated by commas and no brackets around them. Each load overwrites the same scene
// file.
void UiWorld::load(const std::string& objectsJson) {
    const auto file = dir.write(
        "assets/scenes/ui_test.json",
        R"({"objects": [{"name": "Log", "components": [{"type": "CallLog"}]}, )" + objectsJson + "]}");
    engine.loadSceneFile(file);
    frame();
}

// The search does not stop at the first match, so among objects sharing a name the last one listed
// is returned. An unknown name throws, which fails the test at once instead of handing back null.
SceneObject& UiWorld::obj(const std::string& name) {
    SceneObject* found = nullptr;
    for (SceneObject* o : engine.objects())
        if (o->name() == name) found = o;
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
}

namespace {
InputEvent pointerEvent(InputEvent::Kind kind, int pointer, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.pointer = pointer;
    e.x = x;
    e.y = y;
    return e;
}
}  // namespace

void UiWorld::press(int pointer, float x, float y) {
    input->queue(pointerEvent(InputEvent::Kind::PointerDown, pointer, x, y));
    frame();
}
void UiWorld::move(int pointer, float x, float y) {
    input->queue(pointerEvent(InputEvent::Kind::PointerMove, pointer, x, y));
    frame();
}
void UiWorld::release(int pointer, float x, float y) {
    input->queue(pointerEvent(InputEvent::Kind::PointerUp, pointer, x, y));
    frame();
}

// Down and up go into separate frames, so one tap advances the engine by two frames, 0.04 seconds
// at the default step. Tests that measure time must count this.
void UiWorld::tap(Key key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    input->queue(e);
    frame();
    e.kind = InputEvent::Kind::KeyUp;
    input->queue(e);
    frame();
}

void UiWorld::tapPad(GamepadButton b) {
    InputEvent e;
    e.kind = InputEvent::Kind::PadDown;
    e.pad = 1;
    e.button = b;
    input->queue(e);
    frame();
    e.kind = InputEvent::Kind::PadUp;
    input->queue(e);
    frame();
}

// Green and blue must be low as well, so a white pixel is not counted although its red is full.
// The columns come out in ascending order, and the list is empty if none match.
std::vector<int> UiWorld::redColumns(int y) const {
    std::vector<int> out;
    const int w = renderer->screenSize().width;
    for (int x = 0; x < w; ++x) {
        const Color c = pixel(x, y);
        if (c.r > 0.5f && c.g < 0.3f && c.b < 0.3f) out.push_back(x);
    }
    return out;
}

std::string element(const std::string& name, float x, float y, float w, float h,
                    const std::string& components, const std::string& children) {
    // Anchor and pivot are both the top-left corner, and canvas y points up, so y is negated: an
    // element 60 below the top gets an anchored y of -60. Names are inserted unescaped and must
    // not contain quotes.
    auto num = [](float v) { return std::to_string(v); };
    std::string s = R"({"name": ")" + name + R"(", "components": [{"type": "UiRect", "fields": {)" +
                    R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], )" +
                    R"("anchoredPosition": [)" + num(x) + ", " + num(-y) + R"(], "sizeDelta": [)" + num(w) +
                    ", " + num(h) + "]}}";
    if (!components.empty()) s += ", " + components;
    s += "]";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

std::string button(const std::string& name, float x, float y, float w, float h, const std::string& extra) {
    auto note = [&](const std::string& what) {
        return R"([{"object": "Log", "operation": "Note", "arg": ")" + what + ":" + name + R"("}])";
    };
    // Any extra fields follow the three lists, inside the same "fields" object, so they are passed
    // as bare "key": value pairs.
    std::string fields = R"("onPress": )" + note("press") + R"(, "onRelease": )" + note("release") +
                         R"(, "onClick": )" + note("click");
    if (!extra.empty()) fields += ", " + extra;
    return element(name, x, y, w, h, R"({"type": "Image"}, {"type": "Button", "fields": {)" + fields + "}}");
}

std::string canvas(const std::string& children, const std::string& fields) {
    return R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {)" + fields +
           R"(}}], "children": [)" + children + "]}";
}

}  // namespace booster::test
