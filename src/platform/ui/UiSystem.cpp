/*
 * Lays out the canvases, routes pointers and navigation input to their elements, and draws them.
 * Each frame starts with layout, which fills elements_ in drawing order; hit tests read that list
 * backwards, while drawing reads it forwards. Pointers are followed from press to release through
 * presses_, and keys, gamepad and mouse hover all move one shared selection. Drawing runs later
 * from a renderer overlay and lays out again first, which costs little when no input of the layout
 * has changed. Handlers can alter the scene, so objects are held through Ref and checked again
 * before use.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WorldText.h"

namespace booster {

namespace {

constexpr double kRepeatDelay = 0.4;   // real seconds before a held direction repeats
constexpr double kRepeatEvery = 0.12;  // and then between repeats
constexpr float kStickThreshold = 0.5f;

// The right and bottom edges are left out, so a point on the border of two touching rectangles
// belongs to just one of them.
bool contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}
Vec2 centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// A component handles pointers either through the PointerHandler interface or by a reflected
// operation named OnPointerDown. Having only OnPointerUp does not make an object a handler.
bool hasHandler(const SceneObject& o) {
    for (auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (dynamic_cast<PointerHandler*>(c.get())) return true;
        if (c->type() && c->type()->operation("OnPointerDown")) return true;
    }
    return false;
}

// A graphic that is a raycast target stops the pointer even if nothing on its object handles it;
// that is how a panel's background blocks what lies beneath.
bool catchesPointers(const SceneObject& o) {
    for (auto* g : o.getAll<Graphic>())
        if (g->raycastTarget && g->isActiveAndEnabled()) return true;
    return hasHandler(o);
}

// Components of `o` in a list of their own: a handler may add or remove components.
std::vector<Ref<Component>> componentsOf(const SceneObject& o) {
    std::vector<Ref<Component>> out;
    for (auto& c : o.components())
        if (c->alive() && c->enabled()) out.emplace_back(c.get());
    return out;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), alive_(std::make_shared<bool>(true)) {}

UiSystem::~UiSystem() {
    // The renderer may already be gone (subsystems go in any order): the overlay only checks
    // this flag and never touches the renderer from here.
    *alive_ = false;
}

// --- selection

void UiSystem::setSelected(SceneObject* object) {
    // Passing null clears the selection but leaves selectionUsed_ set, so the next arrow press
    // picks the first control again.
    selected_ = Ref<SceneObject>(object);
    if (object) selectionUsed_ = true;
}

SceneObject* UiSystem::selected() const {
    return selected_.get();
}

// Searching the navigable buttons makes this null when the selected object's button has become
// disabled, hidden or not interactable, although selected() still returns the object.
Button* UiSystem::selectedButton() const {
    SceneObject* o = selected_.get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    auto buttons = navigableButtons();
    for (Button* b : buttons)
        if (&b->object() == o) return b;
    return nullptr;
}

// The list dates from the last layout, so states that may have changed since are tested again.
// Callers dereference viewRect() on these buttons without a check, which relies on the buttons
// being active and placed in the current pass.
std::vector<Button*> UiSystem::navigableButtons() const {
    std::vector<Button*> out;
    for (const Element& e : elements_) {
        SceneObject* o = e.object.get();
        Canvas* c = e.canvas.get();
        if (!o || !c || !o->activeInHierarchy() || !c->isActiveAndEnabled() || !c->shown()) continue;
        if (!e.rect || !e.rect->isActiveAndEnabled()) continue;
        for (Button* b : o->getAll<Button>())
            if (b->isActiveAndEnabled() && b->interactable && b->navigable) {
                out.push_back(b);
                // Selection is kept per object, so one button stands for each object.
                break;
            }
    }
    return out;
}

namespace {
std::vector<Button*> readingOrder(std::vector<Button*> buttons) {
    std::stable_sort(buttons.begin(), buttons.end(), [](Button* a, Button* b) {
        const Rect ra = *a->get<UiRect>()->viewRect(), rb = *b->get<UiRect>()->viewRect();
        const Vec2 ca = centre(ra), cb = centre(rb);
        // Rows first (top to bottom), then left to right; half a pixel counts as one row.
        if (std::abs(ca.y - cb.y) > 0.5f) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return buttons;
}
}  // namespace

// Returns true only if it selected something. With no button selected it takes the first in
// reading order; otherwise it takes the best one lying in the given direction.
bool UiSystem::navigate(NavDirection direction) {
    if (direction == NavDirection::None) return false;
    auto buttons = navigableButtons();
    if (buttons.empty()) return false;
    Button* from = selectedButton();
    if (!from) {
        // Until something is selected on purpose, arrows and the d-pad belong to the game (they
        // walk the player); a menu selects its first control when it opens. A selection that
        // went away (its panel closed) starts afresh.
        if (!selectionUsed_) return false;
        setSelected(&readingOrder(buttons).front()->object());
        return true;
    }
    const Vec2 p = centre(*from->get<UiRect>()->viewRect());
    Vec2 d{};
    switch (direction) {
        case NavDirection::Up:
            d = {0, -1};
            break;  // view pixels: y grows down
        case NavDirection::Down:
            d = {0, 1};
            break;
        case NavDirection::Left:
            d = {-1, 0};
            break;
        case NavDirection::Right:
            d = {1, 0};
            break;
        case NavDirection::None:
            break;
    }
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons) {
        if (b == from) continue;
        const Vec2 v = centre(*b->get<UiRect>()->viewRect()) - p;
        const float along = dot(v, d);
        // Drops buttons behind or exactly beside the current one. It also drops one with the same
        // centre, so dist2 below is not zero.
        if (along <= 0) continue;
        // Near and straight ahead wins: the cosine of the angle over the distance.
        const float dist2 = dot(v, v);
        // A button 100 pixels straight down scores 100 / 10000 = 0.01. One 60 down and 60 across
        // scores 60 / 7200 = 0.0083 and loses, although it is nearer.
        const float score = along / dist2;
        if (!best || score > bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (!best) return false;
    setSelected(&best->object());
    return true;
}

// Steps through the buttons in reading order and wraps at both ends. Unlike navigate, it does not
// ask for selectionUsed_, so it can make the first selection of a scene.
bool UiSystem::selectNext(bool backwards) {
    auto order = readingOrder(navigableButtons());
    if (order.empty()) return false;
    Button* from = selectedButton();
    auto it = std::find(order.begin(), order.end(), from);
    std::size_t i;
    // With nothing selected, from is null and is not found, so the walk begins at the first
    // button, or at the last when going backwards.
    if (it == order.end()) {
        i = backwards ? order.size() - 1 : 0;
    } else {
        const std::size_t at = std::size_t(it - order.begin());
        // The size is added before 1 is taken off because the index is unsigned: from 0 of 3 going
        // backwards, (0 + 3 - 1) % 3 gives 2.
        i = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    }
    setSelected(&order[i]->object());
    return true;
}

bool UiSystem::submit() {
    Button* b = selectedButton();
    if (!b) return false;
    b->click();
    return true;
}

// --- layout

PixelSize UiSystem::viewSize() const {
    // Until the renderer reports a view with a real size, the engine's screen size stands in for
    // it.
    if (renderer_) {
        const PixelSize v = renderer_->viewSize();
        if (v.width > 0 && v.height > 0) return v;
    }
    return screenSizeOf(engine_);
}

// Collects the numbers an element's layout depends on, besides its parent's rectangle. A new field
// that affects layoutIn must be added here too, or layoutHolds would miss a change to it. The
// local position is included because layoutChildren adds it to the result.
UiSystem::RectInput UiSystem::rectInput(UiRect& r) {
    const Vec3 local = r.object().localPosition();
    return {&r,
            {r.anchorMin.x, r.anchorMin.y, r.anchorMax.x, r.anchorMax.y, r.pivot.x, r.pivot.y,
             r.anchoredPosition.x, r.anchoredPosition.y, r.sizeDelta.x, r.sizeDelta.y, local.x, local.y}};
}

// Without a camera the depth is set to 0, so that comparing two such records bit for bit gives a
// stable answer.
UiSystem::CanvasInput UiSystem::canvasInput(Canvas& c, PixelSize view) {
    const Camera* cam = c.camera();
    return {&c, cam, cam ? cam->depth : 0.0f, c.scaleFor(view), c.sortingOrder, c.shown()};
}

// Tells whether the last layout can be kept. It rebuilds the recorded inputs from the live
// components and compares them with the records.
bool UiSystem::layoutHolds(PixelSize view, Vec2 origin) const {
    if (!laidOut_) return false;
    // The stamp comes first because the loops below follow pointers kept from the last pass; a
    // component added or removed since then ends the check before they are used.
    const TreeStamp now{engine_.componentsAdded(), Tracked::removals(), engine_.treeChanges()};
    if (!(now == stamp_) || view.width != laidOutView_.width || view.height != laidOutView_.height ||
        std::memcmp(&origin, &laidOutOrigin_, sizeof origin) != 0)
        return false;
    // Bit for bit: the same inputs give the same layout.
    for (const CanvasInput& was : canvasInputs_) {
        const CanvasInput is = canvasInput(*was.canvas, view);
        if (is.camera != was.camera || is.shown != was.shown || is.sortingOrder != was.sortingOrder ||
            std::memcmp(&is.depth, &was.depth, sizeof is.depth) != 0 ||
            std::memcmp(&is.scale, &was.scale, sizeof is.scale) != 0)
            return false;
    }
    for (const RectInput& was : rectInputs_) {
        const RectInput is = rectInput(*was.rect);
        if (std::memcmp(is.fields, was.fields, sizeof is.fields) != 0) return false;
    }
    return true;
}

// Rebuilds rectangles and elements_ for the root canvases that are shown, and records the inputs
// so that the next call can tell whether to do it again.
void UiSystem::layout() {
    if (!renderer_) renderer_ = engine_.system<Renderer>();
    const PixelSize view = viewSize();
    const Vec2 origin = renderer_ ? Vec2{renderer_->viewRect().x, renderer_->viewRect().y} : Vec2{};
    // Returning here leaves pass_ as it is, so the rectangles already stored still count as
    // current.
    if (layoutHolds(view, origin)) return;
    // The new number outdates all earlier rectangles at once; place stamps it on those reached in
    // this pass.
    ++pass_;
    // Existing slots of elements_ are overwritten from the start instead of being freed and made
    // again.
    placed_ = 0;
    canvasInputs_.clear();
    rectInputs_.clear();

    std::vector<Canvas*>& canvases = canvases_;
    canvases.clear();
    engine_.each<Canvas>([&](Canvas& c) {
        if (!c.enabled()) return;
        // A canvas inside another is part of that one's tree.
        const SceneObject* parent = c.object().parent();
        if (parent && parent->getInParent<Canvas>()) return;
        // Recorded before the shown() test, so that layoutHolds notices when a hidden canvas is
        // shown.
        canvasInputs_.push_back(canvasInput(c, view));
        if (c.shown()) canvases.push_back(&c);
    });
    // Camera canvases under screen-space ones; then by sorting order, then creation order. The
    // order rarely changes between frames: a list already in order is not sorted again (a stable
    // sort takes a buffer each time).
    auto drawnBefore = [](const Canvas* a, const Canvas* b) {
        const bool ca = a->camera() != nullptr, cb = b->camera() != nullptr;
        if (ca != cb) return ca;
        // Both canvases have a camera here, since the line above has dealt with mixed pairs. The
        // lower depth comes first and so is drawn underneath.
        if (ca && a->camera()->depth != b->camera()->depth) return a->camera()->depth < b->camera()->depth;
        return a->sortingOrder < b->sortingOrder;
    };
    if (!std::is_sorted(canvases.begin(), canvases.end(), drawnBefore))
        std::stable_sort(canvases.begin(), canvases.end(), drawnBefore);

    for (Canvas* c : canvases) {
        const float scale = c->scaleFor(view);
        // The view in canvas units: 640 by 360 pixels at scale 2 make a canvas of 320 by 180.
        const Rect whole{0, 0, float(view.width) / scale, float(view.height) / scale};
        const Pass pass{c, scale, whole.h, origin};
        // A UiRect on the canvas object itself gets the whole canvas; its anchors and size are not
        // consulted, and so they are not recorded as inputs either.
        place(c->object(), c->object().get<UiRect>(), whole, pass);
        layoutChildren(c->object(), whole, pass);
    }
    // Cuts off slots left over from a longer earlier pass.
    elements_.resize(placed_);
    laidOut_ = true;
    stamp_ = {engine_.componentsAdded(), Tracked::removals(), engine_.treeChanges()};
    laidOutView_ = view;
    laidOutOrigin_ = origin;
}

// Stores the result in the element and appends it to elements_. An object without a UiRect gets no
// entry, so its graphics are neither drawn nor hit.
void UiSystem::place(SceneObject& object, UiRect* rect, const Rect& r, const Pass& pass) {
    if (!rect) return;
    rect->canvas_.retarget(pass.canvas);
    rect->canvasRect_ = r;
    // Turns y up into y down by measuring from the canvas top to the element's top edge. With
    // canvas height 180, y 10, height 20 and scale 2, that is (180 - 10 - 20) * 2 = 300.
    rect->viewRect_ = {r.x * pass.scale, (pass.canvasHeight - r.y - r.h) * pass.scale, r.w * pass.scale,
                       r.h * pass.scale};
    rect->viewOrigin_ = pass.origin;
    rect->scale_ = pass.scale;
    rect->laidOut_ = pass_;
    if (placed_ == elements_.size()) elements_.emplace_back();
    Element& e = elements_[placed_++];
    e.object.retarget(&object);
    e.rect.retarget(rect);
    e.canvas.retarget(pass.canvas);
}

// Goes depth first and places a parent before its children, with later siblings after earlier
// ones. Drawing and hit testing both depend on this order: children cover their parent.
void UiSystem::layoutChildren(SceneObject& parent, const Rect& parentRect, const Pass& pass) {
    for (SceneObject* child : parent.children()) {
        // A switched-off panel takes its whole subtree out: not drawn, not hit, not navigable.
        if (!child->activeInHierarchy()) continue;
        UiRect* rect = child->get<UiRect>();
        Rect r = parentRect;
        if (rect) {
            rectInputs_.push_back(rectInput(*rect));
            r = rect->layoutIn(parentRect);
            // The local position is added to this element's rectangle before its children are laid
            // out, so the whole subtree moves with it. For an object without a UiRect it has no
            // effect here.
            const Vec3 local = child->localPosition();
            r.x += local.x;
            r.y += local.y;
        }
        place(*child, rect, r, pass);
        layoutChildren(*child, r, pass);
    }
}

// Walks the drawing order backwards, so the first match is the element drawn last at that point.
// Position and rectangles are in window pixels.
SceneObject* UiSystem::topmostAt(Vec2 windowPos) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        SceneObject* o = it->object.get();
        UiRect* rect = it->rect.get();
        Canvas* canvas = it->canvas.get();
        if (!o || !rect || !canvas || !o->activeInHierarchy() || !canvas->isActiveAndEnabled()) continue;
        if (!catchesPointers(*o)) continue;
        const Rect screen{rect->viewRect_.x + rect->viewOrigin_.x, rect->viewRect_.y + rect->viewOrigin_.y,
                          rect->viewRect_.w, rect->viewRect_.h};
        if (contains(screen, windowPos)) return o;
    }
    return nullptr;
}

// A press on an image inside a button finds the image first, then climbs to the button and returns
// that.
SceneObject* UiSystem::hitTest(Vec2 windowPos) const {
    SceneObject* top = topmostAt(windowPos);
    if (!top) return nullptr;
    // The first handler at or above the topmost element gets the pointer. None up to the
    // canvas: the pointer is blocked (a panel's background).
    const Canvas* canvas = top->getInParent<Canvas>();
    for (SceneObject* up = top; up; up = up->parent()) {
        if (hasHandler(*up)) return up;
        // The canvas object itself has been tested by now; handlers above it do not get the
        // pointer.
        if (canvas && up == &canvas->object()) break;
    }
    return nullptr;
}

std::optional<ScreenRect> UiSystem::screenRect(const SceneObject& object) const {
    const UiRect* r = object.get<UiRect>();
    if (!r) return std::nullopt;
    const std::optional<Rect> s = r->screenRect();
    if (!s) return std::nullopt;
    // Turns position and size into two opposite corners: x 10, width 30 becomes 10 and 40.
    return ScreenRect{{s->x, s->y}, {s->x + s->w, s->y + s->h}};
}

// True if the topmost element at the pixel is the object or a descendant of it, with no handler in
// between. The object is compared before the handler test, so it may be a handler itself or have
// none.
bool UiSystem::takesPress(const SceneObject& object, Vec2 pixel) const {
    for (SceneObject* up = topmostAt(pixel); up; up = up->parent()) {
        if (up == &object) return true;
        if (hasHandler(*up)) return false;  // a control drawn over it takes the press
    }
    return false;
}

// --- the frame

void UiSystem::ensureOverlay() {
    if (!renderer_) renderer_ = engine_.system<Renderer>();
    // A nonzero id means that the overlay is registered, so calling this on each frame adds it
    // just once.
    if (!renderer_ || overlayId_ != 0) return;
    std::weak_ptr<bool> alive = alive_;
    overlayId_ = renderer_->addOverlay(kUiOverlayOrder, [this, alive](Renderer& r) {
        // Both tests come before this is used: after destruction the flag is false or the lock
        // fails, and the callback does nothing.
        if (auto a = alive.lock(); a && *a) draw(r);
    });
}

// Layout must come before input, so that pointers are tested against where the elements are now.
// Hover follows the presses because their handlers may have changed what lies under the mouse.
void UiSystem::frameBegin() {
    ensureOverlay();
    layout();
    Input* input = engine_.system<Input>();
    if (!input) return;
    if (!input->screenPlacement()) input->setScreenPlacement(this);
    // Input is handled once per input frame; running again on the same one would repeat its
    // presses and key edges.
    if (input->frame() == lastInputFrame_) return;
    lastInputFrame_ = input->frame();
    handlePointers(*input);
    updateHover(*input);
    handleNavigation(*input);
}

void UiSystem::sceneUnloading() {
    // Objects of the old scene are about to go; a finger still down stays on nothing.
    for (Press& p : presses_) p.target.reset();
    elements_.clear();
    // Makes layoutHolds give up at its first test, before it follows recorded pointers into the
    // scene that is going away.
    laidOut_ = false;
    hovered_.reset();
    selectionUsed_ = false;
}

// Fills in the pointer's place in window, view and canvas coordinates. canvasPosition is set only
// for a target under a canvas, with y turned upwards: view point (100,60) in a view 360 high at
// scale 2 becomes (50,150).
PointerEventData UiSystem::eventFor(int pointer, Vec2 windowPos, SceneObject* target, Vec2 pressPos) const {
    PointerEventData e;
    e.pointerId = pointer;
    e.position = windowPos;
    e.pressPosition = pressPos;
    const Vec2 origin = renderer_ ? Vec2{renderer_->viewRect().x, renderer_->viewRect().y} : Vec2{};
    e.viewPosition = windowPos - origin;
    if (target) {
        if (const Canvas* c = target->getInParent<Canvas>()) {
            const PixelSize view = viewSize();
            const float scale = c->scaleFor(view);
            e.canvasPosition = {e.viewPosition.x / scale, (float(view.height) - e.viewPosition.y) / scale};
        }
    }
    return e;
}

void UiSystem::sendDown(SceneObject& target, const PointerEventData& e) {
    // A press on a button also selects it, as a click does in any desktop interface.
    for (Button* b : target.getAll<Button>())
        if (b->isActiveAndEnabled() && b->interactable) setSelected(&target);
    for (auto& ref : componentsOf(target)) {
        Component* c = ref.get();
        // The component is tested before the target, so the target is not touched once the
        // component's Ref is empty. Either case ends delivery to the remaining components.
        if (!c || !target.activeInHierarchy()) return;
        // A component that has both forms is called through the interface only. The reflected
        // operation receives just the pointer id, not the whole event.
        if (auto* h = dynamic_cast<PointerHandler*>(c))
            h->onPointerDown(e);
        else if (c->type() && c->type()->operation("OnPointerDown"))
            c->type()->operation("OnPointerDown")->call(*c, Arg{e.pointerId});
    }
}

// Drags reach PointerHandler components only; no reflected operation is looked up for them.
void UiSystem::sendDrag(SceneObject& target, const PointerEventData& e) {
    for (auto& ref : componentsOf(target)) {
        Component* c = ref.get();
        if (!c || !target.activeInHierarchy()) return;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) h->onPointerDrag(e);
    }
}

void UiSystem::sendUp(SceneObject& target, const PointerEventData& e) {
    for (auto& ref : componentsOf(target)) {
        Component* c = ref.get();
        if (!c || !target.activeInHierarchy()) return;
        if (auto* h = dynamic_cast<PointerHandler*>(c))
            h->onPointerUp(e);
        else if (c->type() && c->type()->operation("OnPointerUp"))
            c->type()->operation("OnPointerUp")->call(*c, Arg{e.pointerId});
    }
}

// Keeps one entry in presses_ for each pointer that is down. The target is chosen at the press and
// kept, so drags and the release go to that object even after the pointer has moved off it.
void UiSystem::handlePointers(const Input& input) {
    // Copy: a handler may change what the input lists (it cannot, but it may load a scene).
    const std::vector<Pointer> pointers = input.pointers();
    for (const Pointer& p : pointers) {
        if (p.pressed) {
            // A pointer id that goes down again without our seeing it lift: end the old press.
            auto old = std::find_if(presses_.begin(), presses_.end(),
                                    [&](const Press& q) { return q.pointer == p.id; });
            if (old != presses_.end()) {
                Press stale = *old;
                presses_.erase(old);
                if (SceneObject* t = stale.target.get(); t && t->activeInHierarchy()) {
                    PointerEventData e = eventFor(p.id, stale.lastPosition, t, stale.pressPosition);
                    e.over = false;
                    sendUp(*t, e);
                }
            }
            SceneObject* target = hitTest(p.position);
            // A press that hits nothing is stored as well, with an empty target, so sliding onto a
            // control afterwards does not press it. The entry is added before the handler runs, so
            // unloading a scene there can reset its target.
            presses_.push_back({p.id, Ref<SceneObject>(target), p.position, p.position});
            if (target) sendDown(*target, eventFor(p.id, p.position, target, p.position));
        }
        // Searched afresh because the erase and push above invalidate iterators. A pointer pressed
        // and released within one frame goes on from here to its release.
        auto it =
            std::find_if(presses_.begin(), presses_.end(), [&](const Press& q) { return q.pointer == p.id; });
        if (it == presses_.end()) continue;
        if (!p.released) {
            // A drag is sent only when the position has changed. The last position is stored even
            // without a target, so that a later forced release reports where the pointer was.
            if (p.held && !(it->lastPosition == p.position)) {
                it->lastPosition = p.position;
                if (SceneObject* t = it->target.get(); t && t->activeInHierarchy())
                    sendDrag(*t, eventFor(p.id, p.position, t, it->pressPosition));
            }
            continue;
        }
        // Copied and erased before the handler is called, so the press has already ended when that
        // code runs.
        Press done = *it;
        presses_.erase(it);
        SceneObject* t = done.target.get();
        // A control hidden while held has already let go (its disable hook); it hears nothing more.
        if (!t || !t->activeInHierarchy()) continue;
        PointerEventData e = eventFor(p.id, p.position, t, done.pressPosition);
        // True only if a fresh hit test leads to the same object; a finger that slid onto a
        // neighbouring control gives false.
        e.over = hitTest(p.position) == t;
        sendUp(*t, e);
    }
    // Presses whose pointer vanished without a release (a device gone): let go of them.
    for (auto it = presses_.begin(); it != presses_.end();) {
        const bool listed = std::any_of(pointers.begin(), pointers.end(),
                                        [&](const Pointer& p) { return p.id == it->pointer; });
        if (listed) {
            ++it;
            continue;
        }
        Press done = *it;
        it = presses_.erase(it);
        if (SceneObject* t = done.target.get(); t && t->activeInHierarchy()) {
            PointerEventData e = eventFor(done.pointer, done.lastPosition, t, done.pressPosition);
            // There is no real release position, so the event uses the last known one and counts
            // as not over the target.
            e.over = false;
            sendUp(*t, e);
        }
    }
}

// Only the mouse pointer hovers. A hit on a handler that has no Button counts as hovering over
// nothing.
void UiSystem::updateHover(const Input& input) {
    Button* now = nullptr;
    if (const Pointer* mouse = input.pointer(kMousePointer)) {
        if (SceneObject* t = hitTest(mouse->position)) now = t->get<Button>();
    }
    Button* before = hovered_.get();
    // Selection changes only when the hovered button does, so a mouse at rest does not take the
    // selection back from the arrow keys.
    if (before == now) return;
    if (before) before->hovered_ = false;
    if (now) now->hovered_ = true;
    hovered_ = Ref<Button>(now);
    // The pointer coming onto a menu control selects it, so a menu never shows two rows lit (the
    // one under the mouse and the one the keys left selected).
    if (now && now->navigable && now->interactable) setSelected(&now->object());
}

// Gives at most one direction step per frame, from either a fresh press or a held direction. The
// tests run up, down, left, right, and the first that matches wins.
void UiSystem::handleNavigation(const Input& input) {
    const Gamepad* pad = input.currentGamepad();
    auto edge = [&]() -> NavDirection {
        if (input.keyPressed(Key::UpArrow) || (pad && pad->pressed(GamepadButton::DpadUp)))
            return NavDirection::Up;
        if (input.keyPressed(Key::DownArrow) || (pad && pad->pressed(GamepadButton::DpadDown)))
            return NavDirection::Down;
        if (input.keyPressed(Key::LeftArrow) || (pad && pad->pressed(GamepadButton::DpadLeft)))
            return NavDirection::Left;
        if (input.keyPressed(Key::RightArrow) || (pad && pad->pressed(GamepadButton::DpadRight)))
            return NavDirection::Right;
        return NavDirection::None;
    }();
    auto held = [&]() -> NavDirection {
        if (input.keyHeld(Key::UpArrow) || (pad && pad->held(GamepadButton::DpadUp))) return NavDirection::Up;
        if (input.keyHeld(Key::DownArrow) || (pad && pad->held(GamepadButton::DpadDown)))
            return NavDirection::Down;
        if (input.keyHeld(Key::LeftArrow) || (pad && pad->held(GamepadButton::DpadLeft)))
            return NavDirection::Left;
        if (input.keyHeld(Key::RightArrow) || (pad && pad->held(GamepadButton::DpadRight)))
            return NavDirection::Right;
        if (pad) {
            const Vec2 s = pad->leftStick;
            // The longer axis decides: (0.6, 0.3) means right, (0.3, 0.3) is below the threshold
            // and means none, and an exact tie goes to the vertical axis.
            if (std::max(std::abs(s.x), std::abs(s.y)) >= kStickThreshold) {
                if (std::abs(s.x) > std::abs(s.y)) return s.x > 0 ? NavDirection::Right : NavDirection::Left;
                return s.y > 0 ? NavDirection::Up : NavDirection::Down;  // stick up is +y
            }
        }
        return NavDirection::None;
    }();

    const double now = engine_.time().realtime;
    if (edge != NavDirection::None) {
        navigate(edge);
        // Storing the held direction keeps the next frame from taking the same press as a change
        // and moving twice. A key pressed at 10.0 moves then, at about 10.4, and from there about
        // every 0.12 seconds.
        heldDirection_ = held;
        repeatAt_ = now + kRepeatDelay;
    } else if (held != heldDirection_) {
        // Reached when the held direction changes without a new key or d-pad press. Besides the
        // stick, this covers letting go of up while right is still held, which then moves right.
        heldDirection_ = held;
        if (held != NavDirection::None) navigate(held);  // the stick was pushed over
        repeatAt_ = now + kRepeatDelay;
    } else if (held != NavDirection::None && now >= repeatAt_) {
        navigate(held);
        // Counted from now and not from the previous due time, so a long frame causes one step
        // instead of a burst.
        repeatAt_ = now + kRepeatEvery;
    }

    if (input.keyPressed(Key::Tab)) selectNext(input.keyHeld(Key::Shift));

    const bool submitPressed = input.keyPressed(Key::Enter) || input.keyPressed(Key::NumpadEnter) ||
                               input.keyPressed(Key::Space) || (pad && pad->pressed(GamepadButton::South));
    // Runs after navigation, so a direction and a submit in the same frame click the newly
    // selected button.
    if (submitPressed) submit();
}

// --- drawing

void UiSystem::drawWorldTexts(Renderer& renderer) {
    Camera* cam = renderer.mainCamera();
    if (!cam) return;
    std::vector<WorldText*> texts;
    engine_.each<WorldText>([&](WorldText& t) {
        if (t.enabled() && !t.text().empty()) texts.push_back(&t);
    });
    std::stable_sort(texts.begin(), texts.end(), [](const WorldText* a, const WorldText* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const int snap = std::max(1, renderer.pixelRatio());
    // The scale is 1 because the size computed below is already in view pixels.
    const UiDrawContext ctx{renderer, 1, snap, Color::white()};
    const float ppu = renderer.viewPixelsPerUnit(*cam);
    for (WorldText* t : texts) {
        const Font* font = t->resolvedFont();
        if (!font) continue;
        // The absolute value keeps the text height positive on an object mirrored by a negative
        // scale.
        float size = t->size * std::abs(t->object().lossyScale().y) * ppu;
        // Whole multiples of the font's own height keep its pixels square.
        const float unit = float(std::max(1, font->lineHeight()) * snap);
        // With a line height of 8 and snap 2 the unit is 16, so a size of 41 becomes 48. Smaller
        // sizes are left alone, since rounding could bring them to 0 and the label would vanish.
        if (size >= unit) size = std::round(size / unit) * unit;
        const Vec2 at = renderer.worldToView(*cam, t->object().position().xy());
        drawAlignedText(ctx, *font, t->text(), Rect{at.x, at.y, 0, 0}, size, t->horizontalAlignment,
                        t->verticalAlignment, t->color());
    }
}

void UiSystem::draw(Renderer& renderer) {
    renderer_ = &renderer;
    // Picks up whatever moved since the start of the frame; otherwise it returns early.
    layout();
    // Drawn before the elements, so world labels lie beneath all canvases.
    drawWorldTexts(renderer);
    const int snap = std::max(1, renderer.pixelRatio());
    const PixelSize view = viewSize();
    for (const Element& e : elements_) {
        SceneObject* o = e.object.get();
        UiRect* rect = e.rect.get();
        Canvas* canvas = e.canvas.get();
        if (!o || !rect || !canvas) continue;
        Color tint = Color::white();
        // The state colour tints the graphics on the button's own object; children are drawn with
        // their own tint.
        if (Button* b = o->get<Button>(); b && b->isActiveAndEnabled()) tint = b->stateColor();
        const UiDrawContext ctx{renderer, canvas->scaleFor(view), snap, tint};
        for (Graphic* g : o->getAll<Graphic>())
            if (g->isActiveAndEnabled()) g->draw(ctx, rect->viewRect_);
    }
}

}  // namespace booster
