#pragma once
// Drawing, on SDL2's renderer. The same code draws into a window or, through SDL2's software
// renderer, into an image in memory ("offscreen"), which needs no display and no SDL video.
//
// One frame, drawn in render() after everything else of the engine's frame:
//   1. every enabled Camera in depth order (lowest first): its background, then the world's
//      enabled WorldDrawables (sprites, tile layers, particles) on its culling layers that show
//      in its view, by drawing order and then creation order.
//      A camera with a target texture draws there; the others draw into the frame;
//   2. the debug lines of the frame, over the world (see RenderConfig::debugLines);
//   3. the overlay passes (interface), lowest order first;
//   4. the retro filter of the camera whose PostProcessLayer is enabled;
//   5. the frame to the output: when a PixelPerfectCamera is enabled the frame has its reference
//      resolution and is scaled up by its whole-number pixel ratio, centred on black (the
//      remainder of a screen the ratio does not fill is a black border).
// A window's renderer does 4 and 5 with SDL's drawing calls, on the GPU when it has one. The
// offscreen image does them on the frame's pixels itself (see FramePixels.h): SDL's software
// scaler is general, and costs most of a software frame at 1080p. A window whose "GPU" is a
// software rasteriser is drawn as the offscreen image is, into the window's own pixels (see
// WindowDrawing.h).
//
// Screen coordinates of the drawing calls below are "view pixels": x right, y down, (0, 0) at
// the top-left of the picture, which covers viewSize() of the output. Without a pixel-perfect
// camera that is the whole output; with one, one frame pixel is pixelRatio() view pixels, so an
// interface laid out at scale factor pixelRatio() lands on whole frame pixels.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowDrawing.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace booster {

class Engine;
class Camera;
class Font;
class PixelPerfectCamera;
class PostProcessLayer;
class WorldDrawable;
struct Sprite;

enum class RenderBackend { Window, Offscreen };

// A window was asked for where there is no display to show it on.
struct NoDisplayError : std::runtime_error {
    NoDisplayError() : std::runtime_error("no display found; use --headless") {}
};

struct RenderConfig {
    RenderBackend backend = RenderBackend::Offscreen;
    // The window's size (windowed) or the offscreen image's size.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Booster";
#ifdef NDEBUG
    bool debugLines = false;
#else
    bool debugLines = true;  // debug builds show what components ask to be drawn
#endif
    // Window only: read and drop SDL's events each frame. Leave false when an input subsystem
    // reads them; the renderer sees window events through an SDL event watch either way.
    bool drainEvents = false;
    bool vsync = true;
    // Window only: on the GPU or in the game's own software drawing (Auto: software where the GPU
    // is a software rasteriser).
    WindowDrawing windowDrawing = WindowDrawing::Auto;
    // Offscreen only: leave the retro filter and the enlargement to SDL's drawing calls, as a
    // window's renderer does. For comparing the two (bench_render) and checking they agree.
    bool sdlFinish = false;
};

// A corner of a batch of world triangles: target pixels, colour, texture coordinates 0..1.
struct WorldVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// How a quad is drawn.
struct QuadStyle {
    Color color = Color::white();  // multiplies the texture; alpha blends
    bool flipX = false;
    bool flipY = false;
    float angle = 0;          // degrees counter-clockwise, about `origin`
    Vec2 origin{0.5f, 0.5f};  // fraction of the destination, from its top-left
    // Every texel drawn is opaque: copied without blending, which software drawing does many
    // times faster. Ignored with a see-through colour.
    bool opaque = false;
};

class Renderer : public Subsystem {
  public:
    // Throws std::runtime_error when SDL cannot make the window or the image.
    Renderer(Engine& engine, RenderConfig config = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend backend() const { return config_.backend; }
    // How the window is drawn (Gpu or Software); Software for the offscreen image, drawn alike.
    WindowDrawing windowDrawing() const {
        return window_ && !softwareWindow_ ? WindowDrawing::Gpu : WindowDrawing::Software;
    }
    // The output's size in pixels (window drawable or offscreen image): "the screen size".
    PixelSize screenSize() const;
    // Where the picture lies in the output, and the whole-number enlargement of the frame.
    PixelSize viewSize() const { return view_; }
    Rect viewRect() const { return viewRect_; }
    int pixelRatio() const { return ratio_; }

    // The refresh rate of the window's display in Hz; 0 when unknown or offscreen.
    int refreshRate() const;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // The window's size when it is not full screen (a full-screen window takes it on leaving).
    void setWindowSize(PixelSize size);
    // Told after every switch of full screen, also by F11 or Alt+Enter (the game stores it).
    std::function<void(bool)> onFullscreenChanged;
    void setDebugLines(bool on) { config_.debugLines = on; }
    bool debugLines() const { return config_.debugLines; }
    // While false, render() draws nothing (a screenshot run draws only its last frame).
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // Draws a frame at once, outside the engine's frame (tests, screenshots).
    void renderNow();
    // The output as last drawn. Colour channels 0..1.
    Color readPixel(int x, int y) const;
    // RGBA bytes of the whole output, rows from the top.
    std::vector<std::uint8_t> readPixels() const;
    // Writes the output as last drawn to a PNG; false (with a log line) when it cannot be written.
    bool savePng(const std::filesystem::path& file) const;
    // Draws the current state and writes it: what `booster --screenshot` ends with.
    bool saveScreenshot(const std::filesystem::path& file);
    // A window keeps the next frame it draws, for readPixels() and savePng() (its back buffer
    // cannot be read once shown). The offscreen image can always be read.
    void captureNextFrame() { captureNext_ = window_ != nullptr; }

    // --- passes. An overlay draws over the world of every frame, after the cameras and before the
    // retro filter. Lower orders draw first.
    using OverlayId = std::uint64_t;
    OverlayId addOverlay(int order, std::function<void(Renderer&)> draw);
    void removeOverlay(OverlayId id);

    // --- drawing, valid inside a pass (an overlay callback); ignored elsewhere.
    // `src` in texture pixels; `dst` in view pixels.
    void drawTexture(const Texture& texture, const Rect& src, const Rect& dst, const QuadStyle& style = {});
    void drawTexture(const Texture& texture, const Rect& dst, const QuadStyle& style = {});
    void drawSprite(const Sprite& sprite, const Rect& dst, const QuadStyle& style = {});
    // Part of a sprite: `part` is a fraction of the sprite's frame from its top-left
    // ({0, 0, 0.5, 1} is its left half), as a horizontally filled bar draws.
    void drawSpritePart(const Sprite& sprite, const Rect& part, const Rect& dst, const QuadStyle& style = {});
    void fillRect(const Rect& dst, Color color);
    void drawLine(Vec2 from, Vec2 to, Color color);
    void drawText(const Font& font, std::string_view text, Vec2 topLeft, float size, Color color);

    // --- drawing the world, valid inside WorldDrawable::draw; ignored elsewhere. `dst` in the
    // camera's target pixels (WorldView::toTarget).
    void drawWorld(const Texture& texture, const Rect& src, const Rect& dst, const QuadStyle& style = {});
    // Many triangles in one call (particles): `indices` take vertices three at a time. Without a
    // texture the triangles are filled with their vertex colours. `additive` adds their light to
    // what is behind (fire, sparks) instead of covering it.
    void drawWorldTriangles(const Texture* texture, std::span<const WorldVertex> vertices,
                            std::span<const int> indices, bool additive = false);

    // --- the world as the cameras see it.
    // The enabled camera of lowest depth that draws into the frame, or none.
    Camera* mainCamera() const;
    // View pixels per world unit for a camera drawing into the frame.
    float viewPixelsPerUnit(const Camera& camera) const;
    Vec2 worldToView(const Camera& camera, Vec2 world) const;
    Vec2 viewToWorld(const Camera& camera, Vec2 view) const;

    // For code that needs SDL itself; none before the first frame's set-up.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    // The device copy of a texture, made or refreshed as needed.
    SDL_Texture* deviceTexture(const Texture& texture);

    // Subsystem hooks.
    void frameBegin() override;
    void render() override;

  private:
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Overlay {
        OverlayId id;
        int order;
        std::function<void(Renderer&)> draw;
    };

    PixelPerfectCamera* pixelPerfect() const;
    bool applyFullscreen(bool on);
    void setWindowIcon();
    void updateLayout();
    void drawFrame();
    void drawCamera(Camera& camera, SDL_Texture* target, PixelSize size);
    void drawDebugLines(const Camera& camera);
    void applyFilter(const PostProcessLayer& filter, SDL_Texture* target, PixelSize size);
    void makeShade(const PostProcessLayer& filter, PixelSize size);
    // Steps 4 and 5 of the frame: by SDL's calls, or on the pixels into the offscreen image.
    void finishWithSdl(const PostProcessLayer* filter);
    void finishOwn(const PostProcessLayer* filter, SDL_Surface* out);
    void fillBorders(SDL_Surface* out);
    void makeRenderer();
    // What the renderer's own finish writes: the offscreen image or a software window's pixels.
    SDL_Surface* outputSurface() const;
    SDL_Texture* ensureTarget(SDL_Texture*& texture, PixelSize& have, PixelSize want);
    void dropUnusedTextures();
    Rect toTarget(const Rect& viewRect) const;
    void copyQuad(SDL_Texture* texture, const Rect& src, const Rect& targetDst, const QuadStyle& style);
    std::vector<std::uint8_t> readOutput() const;
    static int eventWatch(void* self, SDL_Event* event);

    Engine& engine_;
    RenderConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen image
    // A software window: its renderer draws only into textures, on this 1 × 1 stand-in surface,
    // and the finish writes into the window's pixels (through staging_ where their format is not
    // the device's).
    bool softwareWindow_ = false;
    SDL_Surface* canvas_ = nullptr;
    SDL_Surface* staging_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    bool fullscreen_ = false;
    bool drawing_ = true;
    bool inPass_ = false;
    bool inWorldPass_ = false;
    bool toggleRequested_ = false;
    int fullscreenPending_ = 0;  // frames until a start in full screen is applied (X11)

    PixelSize view_{};
    Rect viewRect_{};
    int ratio_ = 1;
    PixelSize frameSize_{};
    // The current pass: view pixels → target pixels.
    float passScale_ = 1;
    const Camera* frameCamera_ = nullptr;

    SDL_Texture* frame_ = nullptr;
    PixelSize frameHave_{};
    SDL_Texture* scratch_ = nullptr;  // a copy of the frame for the colour bleed
    PixelSize scratchHave_{};
    struct ShadeKey {
        PixelSize size{};
        float scanlines = -1, vignette = -1;
        bool operator==(const ShadeKey&) const = default;
    };
    SDL_Texture* shadeTex_ = nullptr;  // scanlines and vignette
    ShadeKey shadeTexKey_;
    std::vector<std::uint8_t> shade_;  // the same layer, for the offscreen image's own filter
    ShadeKey shadeKey_;
    std::vector<std::uint32_t> picture_;  // the frame read back, for the offscreen image

    bool captureNext_ = false;
    std::vector<std::uint8_t> captured_;
    PixelSize capturedSize_{};
    std::vector<WorldDrawable*> drawList_;
    std::vector<std::uint8_t> geometry_;  // SDL's vertices for drawWorldTriangles
    TextureRef white_;                    // what untextured triangles are drawn with
    std::unordered_map<std::uint64_t, DeviceTexture> device_;
    std::vector<Overlay> overlays_;
    OverlayId nextOverlay_ = 1;
    std::uint64_t frameNumber_ = 0;
};

// Whether a window could be shown: a display to talk to, or a video driver asked for by name.
bool displayAvailable();

// The screen size the game sees: the renderer's output, or 1920×1080 when nothing draws.
PixelSize screenSizeOf(const Engine& engine);

// For `booster --screenshot`: runs `frames` frames of `dt` seconds on an engine whose scene is
// loaded, with the renderer drawing only the last one, and writes that frame to `file`.
bool captureScreenshot(Engine& engine, Renderer& renderer, int frames, double dt,
                       const std::filesystem::path& file);

}  // namespace booster
