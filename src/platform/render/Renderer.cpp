/*
 * Draws the enabled cameras, then debug lines and overlays, into a frame texture, filters it,
 * enlarges it by a whole number and centres it on the output. The output is an offscreen surface,
 * a window's own pixels, or a window presented by SDL's renderer, and drawFrame picks the
 * finishing step to match. updateLayout has to run before drawing, because the frame size, ratio
 * and view rectangle it sets feed the later steps. World drawing calls work during a camera's pass
 * and interface calls during the overlay pass; outside their pass they return without drawing.
 * Device textures are cached by texture id and dropped after a long time unused.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/FramePixels.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

namespace booster {

namespace {
// Everything on the device is one format, so the software renderer's blits never convert.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A Pixel has red in its lowest byte. Green and alpha stay where they are: 0xFF332211 becomes
// 0xFF112233.
Uint32 toArgb(Texture::Pixel p) {
    return (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);  // swap R and B
}

SDL_FRect snapped(const Rect& r) {
    // Whole target pixels: sprites at the camera's pixel scale never shimmer between frames.
    float x0 = std::round(r.x), y0 = std::round(r.y);
    // Both edges are rounded and the size is their difference, so quads that share an edge still
    // meet. A quad at 0.4 with width 1.2 covers 0 to 2, and its neighbour at 1.6 starts at 2. A
    // thin quad can end up with no width at all.
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

struct CameraOrder {
    bool operator()(const Camera* a, const Camera* b) const { return a->depth < b->depth; }
};

std::vector<Camera*> enabledCameras(const Engine& engine) {
    std::vector<Camera*> out;
    for (Camera* c : engine.findAll<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort is stable, so cameras of equal depth stay in the order findAll gave. mainCamera,
    // pixelPerfect and drawFrame each take the first match from this list and so agree on ties.
    std::stable_sort(out.begin(), out.end(), CameraOrder{});
    return out;
}
// What OpenGL says it draws with, from the context SDL's renderer made current; empty for
// another graphics API.
std::string glDeviceName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // rfind with position 0 tests the start of the name, so "opengles2" passes as well as
    // "opengl". Other backends leave before GL is touched.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0 ||
        !SDL_GL_GetCurrentContext())
        return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Fetched at run time through SDL, so nothing here links to GL directly. A missing function or
    // a null answer ends as an empty name.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = get ? get(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The window's pixels take the finished frame as they are: 32-bit, red, green, blue from the top.
bool deviceLayout(const SDL_PixelFormat& f) {
    // The alpha mask is not compared, so a window surface without alpha also counts and takes the
    // picture with no converting copy.
    return f.BytesPerPixel == 4 && f.Rmask == 0xFF0000u && f.Gmask == 0xFF00u && f.Bmask == 0xFFu;
}

// A substring search, because the variable may hold a list: "x11,dummy" counts as asking for
// either driver.
bool driverAskedFor(std::string_view driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && std::string_view(asked).find(driver) != std::string_view::npos;
}
}  // namespace

namespace {
// Under X11, SDL's full screen needs a window manager: with none (a bare X server, a kiosk) the
// window keeps its size while SDL reports the display's, so the picture is laid out for a size
// it does not have. There full screen is a borderless window over the display instead, which
// window managers also show as full screen.
bool borderlessFullscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
}
}  // namespace

// A constructor that throws does not get its destructor run, so each failure branch below releases
// what was made before it, in reverse order, and then throws.
Renderer::Renderer(Engine& engine, RenderConfig config) : engine_(engine), config_(std::move(config)) {
    // Nearest-pixel sampling for textures made from here on, which keeps enlarged pixel art sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const int w = std::max(1, config_.width), h = std::max(1, config_.height);
    if (config_.backend == RenderBackend::Offscreen) {
        // A software renderer on a plain surface: no display, no SDL video.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
        if (!surface_)
            throw std::runtime_error(std::string("cannot make the offscreen image: ") + SDL_GetError());
        // The software renderer draws straight into surface_, so the surface must outlive it; the
        // destructor frees them in that order.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            SDL_FreeSurface(surface_);
            throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
        }
        fullscreen_ = config_.fullscreen;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            // SDL's failure alone does not tell a missing display from a broken driver, so the
            // environment decides which exception the caller gets.
            if (!displayAvailable()) throw NoDisplayError();
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        }
        videoInit_ = true;
        // Without a display SDL falls back to drivers that show nothing, and the game would run
        // unseen for ever. They serve only when asked for by name.
        if (const char* driver = SDL_GetCurrentVideoDriver();
            driver && !driverAskedFor(driver) &&
            (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw NoDisplayError();
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config_.fullscreen && !borderlessFullscreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags);
        if (!window_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        }
        makeRenderer();
        if (!renderer_) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
        }
        fullscreen_ = config_.fullscreen;
        // Over the display once the window is on the screen: a window not yet mapped keeps its size.
        if (fullscreen_ && borderlessFullscreen()) fullscreenPending_ = 2;
        setWindowIcon();
        // Registered after the checks that throw, since the destructor is what removes the watch.
        // A watch left behind would be called with a dead pointer.
        SDL_AddEventWatch(&Renderer::eventWatch, this);
    }
    updateLayout();
}

// Tries an accelerated renderer first, because its name and GL device are what chooseWindowDrawing
// judges. If the answer is software, that renderer is replaced by one on canvas_ and the window's
// pixels are written directly. If this fails too, SDL's renderers are tried again, the software
// one last. A null renderer_ at the end is the sign of failure, and the constructor throws on it.
void Renderer::makeRenderer() {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (config_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    // These values stand if no accelerated renderer is tried or made, so the choice below then
    // sees "software" with no device name.
    std::string sdlName = "software", device;
    if (config_.windowDrawing != WindowDrawing::Software) {
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (SDL_RendererInfo info; renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
            sdlName = info.name;
            device = glDeviceName(renderer_);
        } else if (!renderer_) {
            log::info(std::string("no accelerated renderer (") + SDL_GetError() + ")");
        }
    }
    std::string what = sdlName + (device.empty() ? "" : ": " + device);
    if (config_.windowDrawing == WindowDrawing::Software) what = "--renderer software";
    if (config_.windowDrawing == WindowDrawing::Gpu) what = "--renderer gpu, " + what;
    what = " (" + what + ")";
    if (chooseWindowDrawing(config_.windowDrawing, sdlName, device) == WindowDrawing::Software) {
        // SDL does not allow a window to have a renderer and a window surface together, so the
        // renderer goes before SDL_GetWindowSurface is called.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // Else SDL hands the window's pixels to a GPU renderer as a texture: the cost this avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // One pixel is enough: the renderer needs some surface to exist, but the scene is drawn
        // into target textures and finishOwn writes the result into the window's surface.
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kFormat);
        if (canvas_ && SDL_GetWindowSurface(window_)) renderer_ = SDL_CreateSoftwareRenderer(canvas_);
        if (renderer_) {
            softwareWindow_ = true;
            log::info("the window is drawn in software" + what);
            return;
        }
        log::warn(std::string("cannot draw into the window's pixels (") + SDL_GetError() +
                  "), drawing with SDL's renderer");
        if (canvas_) SDL_FreeSurface(canvas_);
        // Cleared so that the destructor does not free the surface a second time. softwareWindow_
        // is still false here, so the output goes through SDL's renderer.
        canvas_ = nullptr;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
    }
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_) log::info("the window is drawn with SDL's renderer" + what);
}

// The order matters. The event watch goes first so no event reaches an object being torn down,
// textures go before the renderer that owns them, the renderer before the surface it draws on, and
// the video subsystem after the window.
Renderer::~Renderer() {
    if (window_) SDL_DelEventWatch(&Renderer::eventWatch, this);
    for (auto& [id, d] : device_) SDL_DestroyTexture(d.texture);
    for (SDL_Texture* t : {frame_, scratch_, shadeTex_})
        if (t) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    for (SDL_Surface* s : {surface_, canvas_, staging_})
        if (s) SDL_FreeSurface(s);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::setWindowIcon() {
    // The desktop's own icon files are for launchers; the window itself needs the pixels.
    const auto file = engine_.assets().root() / "icons" / "booster-64.png";
    if (!std::filesystem::exists(file)) return;
    // The icon is optional: a file that cannot be loaded costs a warning, and the window opens
    // without it.
    try {
        TextureRef icon = Texture::loadPng(file, engine_.assets().display(file));
        auto pixels = icon->pixels();
        // The surface borrows the pixels instead of copying them, so `icon` has to stay alive
        // until the surface is freed. SDL_SetWindowIcon keeps a copy of its own. ABGR8888 means
        // red in the lowest byte, as toArgb also expects.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon->width(), icon->height(), 32,
                                                            icon->width() * 4, SDL_PIXELFORMAT_ABGR8888);
        if (!s) return;
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    } catch (const std::exception& e) {
        log::warn(e.what());
    }
}

// 0 means the rate is unknown: there is no window, SDL could not tell, or SDL itself reported 0
// for an unspecified rate.
int Renderer::refreshRate() const {
    SDL_DisplayMode mode;
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Naming a video driver counts as having a display, so a driver that shows nothing can be asked
// for on a machine without one. Otherwise an X11 or Wayland display must be named; a variable set
// to nothing counts as unset.
bool displayAvailable() {
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return true;
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* d = std::getenv(v); d && *d) return true;
    return false;
}

// Null means that the output belongs to SDL's renderer, or that the window's surface cannot be had
// just now. The window surface is asked for on each call because a resize makes the old pointer
// invalid.
SDL_Surface* Renderer::outputSurface() const {
    if (surface_) return surface_;
    return softwareWindow_ ? SDL_GetWindowSurface(window_) : nullptr;
}

PixelSize Renderer::screenSize() const {
    if (SDL_Surface* out = outputSurface()) return {out->w, out->h};
    int w = 0, h = 0;
    // The renderer of a software window sits on the one-pixel canvas, so its output size would be
    // 1x1; the window has to be asked instead.
    if (softwareWindow_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

bool Renderer::applyFullscreen(bool on) {
    // With no window there is nothing to switch, and true lets setFullscreen record the state and
    // tell its listener all the same.
    if (!window_) return true;
    if (!borderlessFullscreen()) {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
        log::warn(std::string("cannot switch full screen: ") + SDL_GetError());
        return false;
    }
    if (on) {
        SDL_Rect b;
        // SDL gives a negative index when it cannot tell the window's display; max turns that into
        // the first display.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &b) != 0) {
            log::warn(std::string("cannot switch full screen: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, b.x, b.y);
        SDL_SetWindowSize(window_, b.w, b.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // config_ holds the size last passed to setWindowSize, so one chosen during full screen
        // takes effect here. Centring comes after it because it works from the window's current
        // size.
        SDL_SetWindowSize(window_, config_.width, config_.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

// If the switch fails, the flag, the layout and the listener are left alone. The listener comes
// last, so it finds the new flag and layout in place; it is also called when `on` equals the state
// already held.
void Renderer::setFullscreen(bool on) {
    if (!applyFullscreen(on)) return;
    fullscreen_ = on;
    // The interface is laid out for the new size on this frame, not when a window manager (if
    // there is one) gets round to telling us.
    updateLayout();
    if (onFullscreenChanged) onFullscreenChanged(on);
}

void Renderer::setWindowSize(PixelSize size) {
    // Stored before the early return below, so the size is remembered even when it cannot be
    // applied now. Sizes under 1 become 1.
    config_.width = std::max(1, size.width);
    config_.height = std::max(1, size.height);
    // A full-screen window takes the size when it leaves full screen.
    if (!window_ || fullscreen_) return;
    SDL_SetWindowSize(window_, config_.width, config_.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    updateLayout();
}

// SDL calls this as events enter its queue, so it sees them whoever polls the queue afterwards.
// The return value is ignored for a watch, and the events stay queued for others.
int Renderer::eventWatch(void* self, SDL_Event* e) {
    auto* r = static_cast<Renderer*>(self);
    switch (e->type) {
        case SDL_QUIT:
            r->engine_.quit();
            break;
        case SDL_WINDOWEVENT:
            if (e->window.event == SDL_WINDOWEVENT_CLOSE) r->engine_.quit();
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding F11 or Alt+Enter toggles once. The request is
            // just noted here, and frameBegin switches the window later, outside SDL's event
            // handling.
            if (!e->key.repeat && (e->key.keysym.sym == SDLK_F11 ||
                                   (e->key.keysym.sym == SDLK_RETURN && (e->key.keysym.mod & KMOD_ALT))))
                r->toggleRequested_ = true;
            break;
        default:
            break;
    }
    return 0;
}

void Renderer::frameBegin() {
    // The loop body is empty because eventWatch has already seen the events; polling pumps them
    // and empties the queue. With drainEvents off, some other code has to pump them or the watch
    // gets nothing.
    if (window_ && config_.drainEvents) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    if (toggleRequested_) {
        toggleRequested_ = false;
        toggleFullscreen();
    }
    // The count starts at 2, so the first call lowers it to 1 and the second reaches 0 and resizes
    // the window. If full screen was switched off in between, the wait ends with no change.
    if (fullscreenPending_ > 0 && --fullscreenPending_ == 0 && fullscreen_) applyFullscreen(true);
    updateLayout();
}

void Renderer::render() {
    // setDrawing(false) silences this path, while renderNow and saveScreenshot draw regardless.
    if (drawing_) drawFrame();
}

void Renderer::renderNow() {
    drawFrame();
}

// --- layout

PixelPerfectCamera* Renderer::pixelPerfect() const {
    // The first match in depth order sets the frame's resolution. Cameras that draw into a texture
    // have no say, since their size comes from that texture.
    for (Camera* c : enabledCameras(engine_))
        if (!c->targetTexture)
            if (auto* p = c->get<PixelPerfectCamera>(); p && p->isActiveAndEnabled()) return p;
    return nullptr;
}

// Works out frame size, enlargement and centred view from the current output. With a 640x360
// reference on a 1920x1200 screen the ratio is 3, the view is 1920x1080 and viewRect_ starts at
// (0, 60). Without a pixel-perfect camera the frame is the screen itself at ratio 1, with at least
// one pixel a side so that a texture can be made for it.
void Renderer::updateLayout() {
    const PixelSize screen = screenSize();
    if (PixelPerfectCamera* p = pixelPerfect()) {
        frameSize_ = p->referenceResolution();
        ratio_ = PixelPerfectCamera::pixelRatioFor(screen, frameSize_);
    } else {
        frameSize_ = {std::max(1, screen.width), std::max(1, screen.height)};
        ratio_ = 1;
    }
    view_ = {frameSize_.width * ratio_, frameSize_.height * ratio_};
    // Integer division keeps the corner on a whole pixel. A screen smaller than the view gives a
    // negative corner: 320 wide with a 640 view gives -160.
    viewRect_ = {float((screen.width - view_.width) / 2), float((screen.height - view_.height) / 2),
                 float(view_.width), float(view_.height)};
}

// --- device textures

SDL_Texture* Renderer::deviceTexture(const Texture& texture) {
    // Finds or makes the device copy of a texture. Ordinary textures are uploaded again when their
    // version differs from the stored one; render targets get their contents from drawing and are
    // not uploaded. Returns null if SDL cannot make the texture.
    DeviceTexture& d = device_[texture.id()];
    // Stamped before the early return, since dropUnusedTextures goes by this number.
    d.lastUsed = frameNumber_;
    if (d.texture && d.version == texture.version()) return d.texture;
    if (!d.texture) {
        d.texture =
            SDL_CreateTexture(renderer_, kFormat,
                              texture.isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                              texture.width(), texture.height());
        if (!d.texture) {
            log::error("cannot make a texture for " + texture.name() + ": " + SDL_GetError());
            // Removing the entry lets a later call try afresh. `d` refers into the map and is dead
            // after this line.
            device_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(d.texture, SDL_ScaleModeNearest);
        d.width = texture.width();
        d.height = texture.height();
        if (texture.isRenderTarget()) {
            // This may run in the middle of a camera's pass, when a drawable first uses the
            // texture, so the target in use is put back after the clear. A new target texture
            // holds undefined pixels; the clear makes them transparent.
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, d.texture);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderTarget(renderer_, previous);
        }
    }
    if (!texture.isRenderTarget()) {
        std::vector<Uint32> argb(texture.pixels().size());
        std::transform(texture.pixels().begin(), texture.pixels().end(), argb.begin(), toArgb);
        SDL_UpdateTexture(d.texture, nullptr, argb.data(), texture.width() * 4);
    }
    d.version = texture.version();
    return d.texture;
}

void Renderer::dropUnusedTextures() {
    // A texture that has not been drawn for a while has most likely gone with its sprite sheet.
    if (frameNumber_ % 256 != 0) return;
    for (auto it = device_.begin(); it != device_.end();) {
        // The sweep runs every 256 frames, so an entry goes 513 to 768 frames after its last use.
        // One last drawn in frame 100 survives the sweep at 512 (412 idle) and goes at 768 (668
        // idle).
        if (frameNumber_ - it->second.lastUsed > 512) {
            SDL_DestroyTexture(it->second.texture);
            it = device_.erase(it);
        } else {
            ++it;
        }
    }
}

// Keeps `texture` at the wanted size, with `have` recording the size it was made in; both are the
// caller's members and change together. A new texture has undefined contents, so the caller must
// draw over it. On failure both are reset, and the next call tries again.
SDL_Texture* Renderer::ensureTarget(SDL_Texture*& texture, PixelSize& have, PixelSize want) {
    if (texture && have == want) return texture;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, want.width, want.height);
    if (!texture) {
        log::error(std::string("cannot make a render target: ") + SDL_GetError());
        have = {};
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    have = want;
    return texture;
}

// --- the frame

void Renderer::drawFrame() {
    ++frameNumber_;
    // Repeated here because renderNow and saveScreenshot can draw without a frameBegin, and the
    // window may have changed size since.
    updateLayout();
    if (!ensureTarget(frame_, frameHave_, frameSize_)) return;
    const std::vector<Camera*> cameras = enabledCameras(engine_);

    // Black where no camera draws; a camera that clears its background covers all of it.
    const auto first =
        std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetTexture; });
    if (first == cameras.end() || !(*first)->clearBackground) {
        SDL_SetRenderTarget(renderer_, frame_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    frameCamera_ = nullptr;
    // The filter for the frame waits until after the overlays, so the interface is filtered too.
    // If several frame cameras carry an enabled filter, the first in depth order is used.
    const PostProcessLayer* frameFilter = nullptr;
    for (Camera* cam : cameras) {
        const PostProcessLayer* filter = cam->get<PostProcessLayer>();
        if (filter && !filter->isActiveAndEnabled()) filter = nullptr;
        if (cam->targetTexture) {
            SDL_Texture* t = deviceTexture(*cam->targetTexture);
            if (!t) continue;
            const PixelSize size{cam->targetTexture->width(), cam->targetTexture->height()};
            drawCamera(*cam, t, size);
            // Filtered at once, so that a camera later in the order that shows this texture shows
            // the filtered picture.
            if (filter) applyFilter(*filter, t, size);
        } else {
            drawCamera(*cam, frame_, frameSize_);
            if (!frameCamera_) frameCamera_ = cam;
            if (filter && !frameFilter) frameFilter = filter;
        }
    }

    // The last camera may have drawn into its own texture, so the frame has to be made the target
    // again.
    SDL_SetRenderTarget(renderer_, frame_);
    if (config_.debugLines && frameCamera_) drawDebugLines(*frameCamera_);

    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    inPass_ = true;
    // Overlays work in view pixels, while the frame is ratio_ times smaller: at ratio 3, x = 30
    // lands on frame pixel 10.
    passScale_ = 1.0f / float(ratio_);
    // A callback may add or remove overlays: walk a copy of the ids.
    std::vector<OverlayId> ids;
    for (auto& o : overlays_) ids.push_back(o.id);
    for (OverlayId id : ids) {
        auto it =
            std::find_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; });
        if (it == overlays_.end()) continue;
        auto draw = it->draw;  // the callback may remove itself
        SDL_SetRenderTarget(renderer_, frame_);
        draw(*this);
    }
    inPass_ = false;

    // An offscreen surface goes through SDL's finish when sdlFinish is set. A software window
    // whose surface cannot be had skips this step, as its renderer's canvas is not the window.
    if (SDL_Surface* out = surface_ && config_.sdlFinish ? nullptr : outputSurface())
        finishOwn(frameFilter, out);
    else if (!softwareWindow_)
        finishWithSdl(frameFilter);
    if (captureNext_) {
        captureNext_ = false;
        // Has to happen before the picture is shown. The size is kept beside the pixels because
        // the window may be resized before they are read.
        captured_ = readOutput();
        capturedSize_ = screenSize();
    }
    // A software window copies its surface to the screen, an SDL window presents its back buffer,
    // and an offscreen image just needs the queued drawing carried out.
    if (softwareWindow_) {
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurface(window_);
    } else if (window_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    dropUnusedTextures();
}

void Renderer::finishWithSdl(const PostProcessLayer* filter) {
    if (filter) applyFilter(*filter, frame_, frameSize_);
    SDL_SetRenderTarget(renderer_, nullptr);
    // A window's back buffer holds nothing sure after it is shown, and a GPU clears for free.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Copied without blending, so any transparency left in the frame cannot let the border colour
    // through.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_FRect out{viewRect_.x, viewRect_.y, viewRect_.w, viewRect_.h};
    SDL_RenderCopyF(renderer_, frame_, nullptr, &out);
}

// Finishes on the processor: reads the frame back, filters it, enlarges it by ratio_ and writes it
// into `out`. A failed read or staging surface costs a warning and leaves `out` as it was.
void Renderer::finishOwn(const PostProcessLayer* filter, SDL_Surface* out) {
    picture_.resize(std::size_t(frameSize_.width) * std::size_t(frameSize_.height));
    SDL_SetRenderTarget(renderer_, frame_);
    if (SDL_RenderReadPixels(renderer_, nullptr, kFormat, picture_.data(), frameSize_.width * 4) != 0) {
        log::warn(std::string("cannot read the frame: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (filter) {
        const float scan = std::clamp(filter->scanlines, 0.0f, 1.0f);
        const float vig = std::clamp(filter->vignette, 0.0f, 1.0f);
        // Building the shade visits the whole frame, so it is kept until the size or a clamped
        // strength changes. With both strengths at 0 it is an empty list.
        if (const ShadeKey key{frameSize_, scan, vig}; shadeKey_ != key) {
            shade_ = scan > 0 || vig > 0 ? shadeCoverage(frameSize_, scan, vig) : std::vector<std::uint8_t>{};
            shadeKey_ = key;
        }
        applyRetroFilter(picture_, frameSize_, *filter, shade_);
    }
    // A window's pixels in another layout take the picture through one converting copy.
    SDL_Surface* dst = out;
    if (!deviceLayout(*out->format)) {
        // The staging surface matches the output's size and is remade after a resize. It has no
        // blending, so the final blit replaces the window's pixels and just converts their layout.
        if (!staging_ || staging_->w != out->w || staging_->h != out->h) {
            if (staging_) SDL_FreeSurface(staging_);
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, kFormat);
            if (!staging_) {
                log::warn(std::string("cannot convert the picture for the window: ") + SDL_GetError());
                return;
            }
            SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
        }
        dst = staging_;
    }
    fillBorders(dst);
    const int x = int(viewRect_.x), y = int(viewRect_.y);
    // The view always fits the output (the ratio is the largest whole one that does), unless a
    // window changed size since the layout was made: its next frame is laid out for the new one.
    if (x < 0 || y < 0 || x + view_.width > dst->w || y + view_.height > dst->h) return;
    SDL_LockSurface(dst);
    // The pitch is in bytes and may be more than four times the width, so rows are stepped by
    // pitch and columns by 4.
    auto* px = static_cast<std::uint8_t*>(dst->pixels) + std::size_t(y) * std::size_t(dst->pitch) +
               std::size_t(x) * 4;
    upscaleWhole(picture_.data(), frameSize_, ratio_, reinterpret_cast<std::uint32_t*>(px), dst->pitch);
    SDL_UnlockSurface(dst);
    if (dst != out) SDL_BlitSurface(staging_, nullptr, out, nullptr);
}

void Renderer::fillBorders(SDL_Surface* out) {
    // Only the strips the picture leaves: the picture covers the rest.
    const int sw = out->w, sh = out->h;
    // Clamping keeps the strips inside the output even if the view is larger. For a 1920x1080 view
    // on 1920x1200, y is 60 and bottom 1140: two strips of 60 rows, while the side strips have no
    // width and are skipped.
    const int x = std::clamp(int(viewRect_.x), 0, sw), y = std::clamp(int(viewRect_.y), 0, sh);
    const int right = std::clamp(x + view_.width, 0, sw), bottom = std::clamp(y + view_.height, 0, sh);
    const SDL_Rect strips[] = {{0, 0, sw, y},
                               {0, bottom, sw, sh - bottom},
                               {0, y, x, bottom - y},
                               {right, y, sw - right, bottom - y}};
    for (const SDL_Rect& r : strips)
        if (r.w > 0 && r.h > 0) SDL_FillRect(out, &r, SDL_MapRGB(out->format, 0, 0, 0));
}

void Renderer::drawCamera(Camera& cam, SDL_Texture* target, PixelSize size) {
    SDL_SetRenderTarget(renderer_, target);
    if (cam.clearBackground) {
        const Color& b = cam.backgroundColor;
        SDL_SetRenderDrawColor(renderer_, channel(b.r), channel(b.g), channel(b.b), channel(b.a));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
    }
    WorldView view;
    view.camera = &cam;
    view.centre = cam.viewCentre();
    // The half-height covers half the target's height: 360 / (2 × 11.25) = 16 pixels per unit. The
    // target's own height is used, so a camera drawing into a texture scales to that texture.
    view.pixelsPerUnit = float(size.height) / (2 * cam.orthographicSize);
    view.size = size;

    std::vector<WorldDrawable*>& items = drawList_;
    // The list is a member, so its memory is reused from camera to camera and frame to frame.
    items.clear();
    for (WorldDrawable* d : engine_.findAll<WorldDrawable>())
        if (d->enabled() && cam.cullingMask.contains(d->object().layer()) && d->inView(view))
            items.push_back(d);
    std::stable_sort(items.begin(), items.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        if (a->drawOrder() != b->drawOrder()) return a->drawOrder() < b->drawOrder();
        // Drawables with the same order are told apart by serial, so overlapping ones do not swap
        // places between frames.
        return a->serial() < b->serial();
    });
    // drawWorld and drawWorldTriangles do nothing unless this is set, so drawables can reach the
    // target only from inside their draw call.
    inWorldPass_ = true;
    for (WorldDrawable* d : items) d->draw(*this, view);
    inWorldPass_ = false;
}

void Renderer::drawDebugLines(const Camera& cam) {
    const auto& lines = engine_.debug().lines();
    if (lines.empty()) return;
    // The same mapping as a camera's pass, with y turned over because world y grows upwards and
    // target y downwards. At 16 pixels per unit on a 640x360 frame, a point one unit right of and
    // above the centre lands on (336, 164).
    const float ppu = float(frameSize_.height) / (2 * cam.orthographicSize);
    const Vec2 c = cam.viewCentre();
    const float halfW = float(frameSize_.width) / 2, halfH = float(frameSize_.height) / 2;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DebugLine& l : lines) {
        SDL_SetRenderDrawColor(renderer_, channel(l.color.r), channel(l.color.g), channel(l.color.b),
                               channel(l.color.a));
        SDL_RenderDrawLineF(renderer_, (l.from.x - c.x) * ppu + halfW, halfH - (l.from.y - c.y) * ppu,
                            (l.to.x - c.x) * ppu + halfW, halfH - (l.to.y - c.y) * ppu);
    }
}

// --- the retro filter

void Renderer::makeShade(const PostProcessLayer& f, PixelSize size) {
    // The texture form of the shade that finishOwn keeps as plain coverage. Strengths are clamped
    // before they enter the key, so 1.0 and 1.5 share one texture.
    const float scan = std::clamp(f.scanlines, 0.0f, 1.0f), vig = std::clamp(f.vignette, 0.0f, 1.0f);
    const ShadeKey key{size, scan, vig};
    if (shadeTex_ && shadeTexKey_ == key) return;
    if (shadeTex_) SDL_DestroyTexture(shadeTex_);
    shadeTex_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    if (!shadeTex_) return;
    SDL_SetTextureBlendMode(shadeTex_, SDL_BLENDMODE_BLEND);
    // Set after the texture is known to exist: if making it failed, the pointer is null and the
    // next call tries again.
    shadeTexKey_ = key;
    // One black layer, so the filter costs one full-frame blend instead of two.
    const std::vector<std::uint8_t> coverage = shadeCoverage(size, scan, vig);
    std::vector<Uint32> px(coverage.size());
    // Coverage becomes the alpha of a black pixel: 128 gives 0x80000000, which darkens what is
    // below by about half.
    std::transform(coverage.begin(), coverage.end(), px.begin(),
                   [](std::uint8_t a) { return Uint32(a) << 24; });
    SDL_UpdateTexture(shadeTex_, nullptr, px.data(), size.width * 4);
}

void Renderer::applyFilter(const PostProcessLayer& f, SDL_Texture* target, PixelSize size) {
    const float bleed = std::clamp(f.colorBleed, 0.0f, 1.0f);
    // Without a scratch texture the bleed is left out and the shade below is still applied.
    if (bleed > 0 && f.bleedPixels != 0 && ensureTarget(scratch_, scratchHave_, size)) {
        // The bleed needs the picture as it was: copy it aside, then add faint red to the right
        // and blue to the left of every edge, as an old screen's colours run.
        SDL_SetRenderTarget(renderer_, scratch_);
        // The target may be a camera's texture that was drawn as a sprite with a tint, and that
        // tint would colour the copy, so blend and tint are set to neutral first.
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(target, 255, 255, 255);
        SDL_SetTextureAlphaMod(target, 255);
        SDL_RenderCopy(renderer_, target, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_ADD);
        // Half the setting: a bleed of 0.3 adds each fringe at 0.15, which is 38 of 255.
        SDL_SetTextureAlphaMod(scratch_, channel(bleed * 0.5f));
        const int d = f.bleedPixels;
        // The whole picture is added twice, moved by d pixels: red to the right, blue to the left.
        // A negative bleedPixels swaps the sides.
        SDL_Rect right{d, 0, size.width, size.height}, leftR{-d, 0, size.width, size.height};
        SDL_SetTextureColorMod(scratch_, 255, 0, 0);
        SDL_RenderCopy(renderer_, scratch_, nullptr, &right);
        SDL_SetTextureColorMod(scratch_, 0, 0, 255);
        SDL_RenderCopy(renderer_, scratch_, nullptr, &leftR);
        SDL_SetTextureColorMod(scratch_, 255, 255, 255);
        SDL_SetTextureAlphaMod(scratch_, 255);
    }
    SDL_SetRenderTarget(renderer_, target);
    makeShade(f, size);
    if (shadeTex_ && (shadeTexKey_.scanlines > 0 || shadeTexKey_.vignette > 0))
        SDL_RenderCopy(renderer_, shadeTex_, nullptr, nullptr);
}

// --- drawing calls

void Renderer::copyQuad(SDL_Texture* tex, const Rect& src, const Rect& dstIn, const QuadStyle& st) {
    // Blending is skipped just when the caller calls the quad opaque and the tint does not fade
    // it. The device texture is shared by its draws, so blend and tint are set on each call.
    SDL_SetTextureBlendMode(tex, st.opaque && st.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, channel(st.color.r), channel(st.color.g), channel(st.color.b));
    SDL_SetTextureAlphaMod(tex, channel(st.color.a));
    SDL_Rect s{int(src.x), int(src.y), int(src.w), int(src.h)};
    SDL_FRect d = snapped(dstIn);
    // Snapping can leave a thin quad with no size, and such a quad is skipped.
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return;
    if (st.angle == 0 && !st.flipX && !st.flipY) {
        SDL_RenderCopyF(renderer_, tex, &s, &d);
        return;
    }
    int flip = (st.flipX ? SDL_FLIP_HORIZONTAL : 0) | (st.flipY ? SDL_FLIP_VERTICAL : 0);
    // origin is a share of the destination: (0.5, 0.5) on a 32x16 quad turns about (16, 8). The
    // angle is negated because SDL turns clockwise and the style's angles run the other way.
    SDL_FPoint centre{st.origin.x * d.w, st.origin.y * d.h};
    SDL_RenderCopyExF(renderer_, tex, &s, &d, -double(st.angle), &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

Rect Renderer::toTarget(const Rect& r) const {
    return {r.x * passScale_, r.y * passScale_, r.w * passScale_, r.h * passScale_};
}

// `dst` is in pixels of the camera's target and goes through unscaled, unlike drawTexture, whose
// view pixels are scaled by toTarget.
void Renderer::drawWorld(const Texture& texture, const Rect& src, const Rect& dst, const QuadStyle& style) {
    if (!inWorldPass_) return;
    if (SDL_Texture* t = deviceTexture(texture)) copyQuad(t, src, dst, style);
}

void Renderer::drawWorldTriangles(const Texture* texture, std::span<const WorldVertex> vertices,
                                  std::span<const int> indices, bool additive) {
    if (!inWorldPass_ || vertices.empty() || indices.empty()) return;
    // Plain triangles through a white pixel: SDL's software renderer blends untextured geometry
    // only in the ordinary way, and additive light needs a texture.
    if (!texture) {
        // Made on first use and kept, so later untextured batches reuse the same device texture.
        if (!white_) white_ = Texture::fromPixels(1, 1, {0xFFFFFFFFu});
        texture = white_.get();
    }
    SDL_Texture* t = deviceTexture(*texture);
    if (!t) return;
    // Sized in bytes and filled as SDL_Vertex. The buffer is a member, so its memory serves later
    // batches.
    geometry_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(geometry_.data());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const WorldVertex& v = vertices[i];
        out[i] = {{v.position.x, v.position.y},
                  {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)},
                  {v.uv.x, v.uv.y}};
    }
    SDL_SetTextureBlendMode(t, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // Colour comes from the vertices here, so a tint left on the texture by copyQuad has to be
    // cleared first.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_RenderGeometry(renderer_, t, out, static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::drawTexture(const Texture& texture, const Rect& src, const Rect& dst, const QuadStyle& style) {
    if (!inPass_) return;
    if (SDL_Texture* t = deviceTexture(texture)) copyQuad(t, src, toTarget(dst), style);
}

void Renderer::drawTexture(const Texture& texture, const Rect& dst, const QuadStyle& style) {
    drawTexture(texture, Rect{0, 0, float(texture.width()), float(texture.height())}, dst, style);
}

void Renderer::drawSprite(const Sprite& sprite, const Rect& dst, const QuadStyle& style) {
    if (sprite.texture) drawTexture(*sprite.texture, sprite.rect, dst, style);
}

void Renderer::drawSpritePart(const Sprite& sprite, const Rect& part, const Rect& dst,
                              const QuadStyle& style) {
    if (!sprite.texture) return;
    const Rect& r = sprite.rect;
    // `part` is in shares of the sprite: a part.w of 0.33 on art 20 pixels wide is 6.6, rounded
    // below to 7 source pixels.
    Rect src{r.x + part.x * r.w, r.y + part.y * r.h, part.w * r.w, part.h * r.h};
    // Whole source pixels, so a filled bar shows its art unstretched.
    src.w = std::round(src.w);
    src.h = std::round(src.h);
    drawTexture(*sprite.texture, src, dst, style);
}

void Renderer::fillRect(const Rect& dst, Color color) {
    if (!inPass_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    // Scaled to frame pixels first and snapped afterwards. At ratio 3 a width of 10 view pixels
    // from 0 becomes round(3.33) = 3 frame pixels, and a width of 1 becomes 0.
    SDL_FRect d = snapped(toTarget(dst));
    SDL_RenderFillRectF(renderer_, &d);
}

void Renderer::drawLine(Vec2 from, Vec2 to, Color color) {
    if (!inPass_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    // Ends are scaled but not snapped, unlike the edges of fillRect.
    SDL_RenderDrawLineF(renderer_, from.x * passScale_, from.y * passScale_, to.x * passScale_,
                        to.y * passScale_);
}

void Renderer::drawText(const Font& font, std::string_view text, Vec2 topLeft, float size, Color color) {
    font.draw(*this, text, topLeft, size, color);
}

// --- overlays

Renderer::OverlayId Renderer::addOverlay(int order, std::function<void(Renderer&)> draw) {
    // Ids come from a counter and are not handed out again. The order takes effect in drawFrame's
    // stable sort, so overlays of equal order draw in the order they were added. One added by an
    // overlay's callback first appears in the next frame.
    OverlayId id = nextOverlay_++;
    overlays_.push_back({id, order, std::move(draw)});
    return id;
}

void Renderer::removeOverlay(OverlayId id) {
    // An unknown id changes nothing. An overlay removed during the overlay pass before its turn is
    // not drawn in that frame.
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// --- cameras

Camera* Renderer::mainCamera() const {
    for (Camera* c : enabledCameras(engine_))
        if (!c->targetTexture) return c;
    return nullptr;
}

float Renderer::viewPixelsPerUnit(const Camera& cam) const {
    // Frame pixels per unit times the enlargement: 360 / (2 × 11.25) × 3 = 48.
    return float(frameSize_.height) / (2 * cam.orthographicSize) * float(ratio_);
}

Vec2 Renderer::worldToView(const Camera& cam, Vec2 w) const {
    const float ppu = viewPixelsPerUnit(cam);
    const Vec2 c = cam.viewCentre();
    // The result counts from the view's top left, without the border offset in viewRect_. For a
    // 1920x1080 view at 48 pixels per unit, a point one unit right of and above the centre gives
    // (1008, 492).
    return {(w.x - c.x) * ppu + float(view_.width) / 2, float(view_.height) / 2 - (w.y - c.y) * ppu};
}

Vec2 Renderer::viewToWorld(const Camera& cam, Vec2 v) const {
    const float ppu = viewPixelsPerUnit(cam);
    const Vec2 c = cam.viewCentre();
    // The exact reverse of worldToView: (1008, 492) comes back as one unit right of and above the
    // centre. Both need a camera whose orthographicSize is not 0.
    return {(v.x - float(view_.width) / 2) / ppu + c.x, (float(view_.height) / 2 - v.y) / ppu + c.y};
}

// --- reading the output

std::vector<std::uint8_t> Renderer::readOutput() const {
    const PixelSize size = screenSize();
    std::vector<Uint32> argb(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    if (SDL_Surface* out = outputSurface()) {
        // SDL queues drawing, so the surface may lack the latest calls until they are flushed.
        SDL_RenderFlush(renderer_);
        SDL_LockSurface(out);
        SDL_ConvertPixels(size.width, size.height, out->format->format, out->pixels, out->pitch, kFormat,
                          argb.data(), size.width * 4);
        SDL_UnlockSurface(out);
    } else if (SDL_RenderReadPixels(renderer_, nullptr, kFormat, argb.data(), size.width * 4) != 0) {
        log::warn(std::string("cannot read the screen: ") + SDL_GetError());
    }
    std::vector<std::uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const Uint32 p = argb[i];
        // Bytes are written in the order red, green, blue, alpha, which is what the PNG writer
        // takes for four channels.
        rgba[i * 4 + 0] = Uint8(p >> 16);
        rgba[i * 4 + 1] = Uint8(p >> 8);
        rgba[i * 4 + 2] = Uint8(p);
        rgba[i * 4 + 3] = 255;  // the output is opaque
    }
    return rgba;
}

// For a window the result is empty until a frame has been drawn with a capture requested;
// offscreen output can be read at any time.
std::vector<std::uint8_t> Renderer::readPixels() const {
    // A window's back buffer is undefined after it is shown: read what was kept when drawn.
    if (window_) return captured_;
    return readOutput();
}

Color Renderer::readPixel(int x, int y) const {
    // Offscreen pixels are read straight from the surface, without copying the whole image; a
    // window answers from its last capture. A point outside, or a window with no capture yet,
    // gives the clear colour.
    if (surface_) {
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
        SDL_RenderFlush(renderer_);
        Uint32 p = 0;
        std::memcpy(&p, static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
        return {float(p >> 16 & 0xFF) / 255.f, float(p >> 8 & 0xFF) / 255.f, float(p & 0xFF) / 255.f, 1};
    }
    if (x < 0 || y < 0 || x >= capturedSize_.width || y >= capturedSize_.height || captured_.empty())
        return Color::clear();
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(capturedSize_.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {captured_[i] / 255.f, captured_[i + 1] / 255.f, captured_[i + 2] / 255.f, 1};
}

bool Renderer::savePng(const std::filesystem::path& file) const {
    // The width and height must belong to the pixels being written. A window may have been resized
    // since its capture, so the size stored with it is used.
    const PixelSize size = window_ ? capturedSize_ : screenSize();
    const std::vector<std::uint8_t> rgba = readPixels();
    if (rgba.empty() || size.width < 1) {
        log::error("cannot write " + file.string() + ": nothing has been drawn yet");
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), size.width, size.height, 4, rgba.data(), size.width * 4)) {
        log::error("cannot write " + file.string());
        return false;
    }
    return true;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) {
    // A window has to be captured while the frame is drawn. Offscreen, the surface still holds the
    // picture afterwards, so no capture is needed.
    captureNext_ = window_ != nullptr;
    drawFrame();
    return savePng(file);
}

PixelSize screenSizeOf(const Engine& engine) {
    if (const Renderer* r = engine.system<Renderer>()) return r->screenSize();
    // Without a renderer, size calculations still get a plausible screen: a 640x360 reference then
    // has a pixel ratio of 3.
    return {1920, 1080};
}

// Runs frames - 1 steps undrawn, then draws and saves the last: with 10, nine pass unseen and the
// tenth is written. A quit or a fatal error ends the run early.
bool captureScreenshot(Engine& engine, Renderer& renderer, int frames, double dt,
                       const std::filesystem::path& file) {
    renderer.setDrawing(false);
    for (int i = 0; i < frames - 1 && !engine.quitRequested() && !engine.fatalError(); ++i) engine.frame(dt);
    renderer.setDrawing(true);
    // With no frame to run, or an engine that has stopped, the current state is drawn directly
    // without advancing the game.
    if (frames < 1 || engine.quitRequested() || engine.fatalError()) return renderer.saveScreenshot(file);
    // Has to be requested before the frame runs, because drawFrame reads the pixels just before it
    // shows them.
    renderer.captureNextFrame();
    engine.frame(dt);
    return renderer.savePng(file);
}

}  // namespace booster
