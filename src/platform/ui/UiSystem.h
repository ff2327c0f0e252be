#pragma once
// The interface: layout, pointers, the current selection and drawing.
//
//     engine.addSystem<Input>(engine);      // before this: the interface reads this frame's devices
//     engine.addSystem<UiSystem>(engine);   // finds the Renderer whenever it is added
//
// It registers one overlay with the renderer (kUiOverlayOrder) and hands itself to Input as the
// ScreenPlacement of the controls that read pointers themselves.
//
// At the start of every frame (after the input subsystem has read the devices) it lays out
// every active canvas, then handles pointers and navigation, so button lists run before the
// components' frame hooks. It lays out again just before drawing, so changes made during the
// frame show in the same frame.
//
// Navigation: arrows, the d-pad and the left stick move the selection to the nearest active,
// interactable button in that direction (held, it repeats); Tab and Shift+Tab step through the
// buttons in reading order. Submit (Enter, Space, gamepad A) clicks the selected button. With
// nothing selected, the first move selects the first button in reading order. Only controls
// under active objects of a shown canvas take part: a hidden panel neither draws nor takes
// pointers or navigation.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/input/ScreenPlacement.h"
#include "platform/render/Texture.h"
#include "platform/ui/PointerHandler.h"

namespace booster {

class Engine;
class Input;
class Renderer;
class Canvas;
class UiRect;
class Button;
class SceneObject;

// The order of the interface's overlay pass among the renderer's overlays.
inline constexpr int kUiOverlayOrder = 100;

enum class NavDirection { None, Up, Down, Left, Right };

class UiSystem : public Subsystem, public ScreenPlacement {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // --- the current selection
    void setSelected(SceneObject* object);
    // The selected object (none once it is removed).
    SceneObject* selected() const;
    // Moves the selection as an arrow key would; false when there is nowhere to go.
    bool navigate(NavDirection direction);
    // Steps through the buttons in reading order (Tab; backwards for Shift+Tab).
    bool selectNext(bool backwards = false);
    // Clicks the selected button as submit does; false when nothing interactable is selected.
    bool submit();

    // --- layout and hits
    // The picture's size in view pixels (the renderer's, else the screen size the game sees).
    PixelSize viewSize() const;
    // Lays out every active canvas now (nothing to do when nothing it reads has changed since
    // the last layout).
    void layout();
    // Counts layouts; UiRect's rectangles are valid for the pass that made them.
    std::uint64_t layoutPass() const { return pass_; }
    // The object that would receive a pointer at `windowPos` (the first with a pointer handler
    // above the topmost element hit), or none.
    SceneObject* hitTest(Vec2 windowPos) const;
    // For the input folder's controls that read pointers themselves (on-screen buttons and the
    // joystick; the system hands itself to Input as their ScreenPlacement): an object's rectangle
    // in window pixels, and whether a press there reaches it, i.e. the topmost element hit is
    // the object or lies under it with no other handler in between.
    std::optional<ScreenRect> screenRect(const SceneObject& object) const override;
    bool takesPress(const SceneObject& object, Vec2 pixel) const override;
    // Active, interactable buttons of shown canvases, in drawing order, as of the last layout.
    std::vector<Button*> navigableButtons() const;

    // Subsystem hooks.
    void frameBegin() override;
    void sceneUnloading() override;

    // Draws the interface into the current pass (what the overlay does).
    void draw(Renderer& renderer);

  private:
    struct Element {
        Ref<SceneObject> object;
        Ref<UiRect> rect;
        Ref<Canvas> canvas;
    };
    struct Press {
        int pointer;
        Ref<SceneObject> target;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };

    void ensureOverlay();
    // The topmost element that catches a pointer at `windowPos`.
    SceneObject* topmostAt(Vec2 windowPos) const;
    struct Pass {
        Canvas* canvas;
        float scale;
        float canvasHeight;
        Vec2 origin;
    };
    void place(SceneObject& object, UiRect* rect, const Rect& canvasRect, const Pass& pass);
    bool layoutHolds(PixelSize view, Vec2 origin) const;
    void layoutChildren(SceneObject& parent, const Rect& parentRect, const Pass& pass);
    void drawWorldTexts(Renderer& renderer);
    void handlePointers(const Input& input);
    void handleNavigation(const Input& input);
    void sendDown(SceneObject& target, const PointerEventData& e);
    void sendDrag(SceneObject& target, const PointerEventData& e);
    void sendUp(SceneObject& target, const PointerEventData& e);
    PointerEventData eventFor(int pointer, Vec2 windowPos, SceneObject* target, Vec2 pressPos) const;
    void updateHover(const Input& input);
    Button* selectedButton() const;

    Engine& engine_;
    Renderer* renderer_ = nullptr;
    std::uint64_t overlayId_ = 0;
    std::shared_ptr<bool> alive_;
    std::uint64_t pass_ = 0;
    std::uint64_t lastInputFrame_ = 0;
    std::vector<Element> elements_;  // drawing order, last layout
    std::size_t placed_ = 0;         // of them, during a layout
    std::vector<Canvas*> canvases_;  // the layout's, kept for its memory

    // What the last layout read, to tell whether it still holds. The tree, its switches and its
    // components are covered by the engine's counts; the rest are fields anyone may set.
    struct TreeStamp {
        std::uint64_t componentsAdded = 0, removals = 0, treeChanges = 0;
        bool operator==(const TreeStamp&) const = default;
    };
    struct CanvasInput {  // every enabled top-level canvas of active objects, shown or not
        Canvas* canvas;
        const void* camera;
        float depth, scale;
        int sortingOrder;
        bool shown;
    };
    struct RectInput {  // every element placed by its own UiRect
        UiRect* rect;
        float fields[12];  // anchors, pivot, anchored position, size, local x and y
    };
    static RectInput rectInput(UiRect& rect);
    static CanvasInput canvasInput(Canvas& canvas, PixelSize view);
    bool laidOut_ = false;
    TreeStamp stamp_;
    PixelSize laidOutView_{};
    Vec2 laidOutOrigin_{};
    std::vector<CanvasInput> canvasInputs_;
    std::vector<RectInput> rectInputs_;
    std::vector<Press> presses_;
    Ref<SceneObject> selected_;
    bool selectionUsed_ = false;  // something was selected in this scene
    Ref<Button> hovered_;
    NavDirection heldDirection_ = NavDirection::None;
    double repeatAt_ = 0;
};

}  // namespace booster
