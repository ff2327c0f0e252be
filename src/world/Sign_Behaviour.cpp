/*
 * Shows a text panel while the player is inside the trigger and sizes its board to the words. At
 * the start, labels that name controls are remembered as written, their placeholders are resolved,
 * the board is fitted and the panel is hidden. While the panel is visible, each frame resolves the
 * labels again and refits the board only if some words changed. Fitting follows resolving because
 * the board is measured from the resolved text.
 */
#include "world/Sign_Behaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/WorldText.h"

namespace booster {

namespace {
// Space left around the words, in world units: a font pixel's worth of rounding and a margin.
constexpr float kPadX = 0.5f, kPadY = 0.3f;

// The texts below the panel, and its first sprite on an object of its own (moving it must not
// move any text).
void collect(SceneObject& o, std::vector<WorldText*>& texts, SpriteRenderer*& backing) {
    for (WorldText* t : o.getAll<WorldText>()) texts.push_back(t);
    for (SceneObject* c : o.children()) {
        // Where such an object has no SpriteRenderer, backing stays null and the search goes on,
        // depth first; the first match is kept.
        if (!backing && c->children().empty() && !c->get<WorldText>()) backing = c->get<SpriteRenderer>();
        collect(*c, texts, backing);
    }
}
}  // namespace

void Sign_Behaviour::fitBacking() {
    SceneObject* panel = textCanvas.get();
    if (!panel) return;
    std::vector<WorldText*> texts;
    SpriteRenderer* backing = nullptr;
    collect(*panel, texts, backing);
    if (!backing || !backing->sprite || texts.empty()) return;
    // Inverted bounds: the first measured text replaces all four. If every text is empty or has no
    // font, x1 stays below x0 and the check after the loop leaves the board alone.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (WorldText* t : texts) {
        const Font* font = t->resolvedFont();
        if (!font || t->text().empty()) continue;
        const float size = t->size * std::fabs(t->object().lossyScale().y);
        const Vec2 extent = font->measure(t->text(), size);
        const Vec3 at = t->object().position();
        // The position is the text's anchor: at x = 10 and 4 wide, the words start at 10, 6 or 8
        // for left, right or centre.
        const float left = t->horizontalAlignment == HorizontalAlign::Left    ? at.x
                           : t->horizontalAlignment == HorizontalAlign::Right ? at.x - extent.x
                                                                              : at.x - extent.x / 2;
        const float bottom = t->verticalAlignment == VerticalAlign::Bottom ? at.y
                             : t->verticalAlignment == VerticalAlign::Top  ? at.y - extent.y
                                                                           : at.y - extent.y / 2;
        x0 = std::min(x0, left), x1 = std::max(x1, left + extent.x);
        y0 = std::min(y0, bottom), y1 = std::max(y1, bottom + extent.y);
    }
    if (x1 < x0) return;
    SceneObject& board = backing->object();
    const Vec2 art = backing->sprite->worldSize();
    const Vec2 parentScale = board.parent() ? board.parent()->lossyScale() : Vec2{1, 1};
    if (art.x <= 0 || art.y <= 0 || parentScale.x == 0 || parentScale.y == 0) return;
    const float w = x1 - x0 + 2 * kPadX, h = y1 - y0 + 2 * kPadY;
    // The parent's scale is divided out so that the board ends up w wide in the world: w = 6, art
    // 2 wide and a parent scale of 0.5 give 6, and 2 × 0.5 × 6 = 6.
    board.setLocalScale({w / (art.x * parentScale.x), h / (art.y * parentScale.y), 1});
    // Centred on the words: the board's pivot is its sprite's.
    const Vec2 pivot = backing->sprite->pivot;
    const Vec3 p = board.position();
    board.setPosition({x0 - kPadX + pivot.x * w, y0 - kPadY + pivot.y * h, p.z});
}

void Sign_Behaviour::onStart() {
    if (SceneObject* panel = textCanvas.get())
        for (WorldText* t : panel->getAllInChildren<WorldText>(true))
            if (hasControlPrompts(t->text())) labels_.push_back({Ref<WorldText>(t), t->text(), {}});
    resolveLabels();
    fitBacking();
    show(false);
}

void Sign_Behaviour::onFrame() {
    if (const SceneObject* panel = textCanvas.get(); panel && panel->activeInHierarchy())
        if (resolveLabels()) fitBacking();
}

bool Sign_Behaviour::resolveLabels() {
    bool changed = false;
    // Works from the words as written, since setText has already replaced the placeholders in the
    // shown text.
    for (Label& l : labels_)
        if (WorldText* t = l.text.get(); t && l.prompts.update(engine(), l.written)) {
            t->setText(l.prompts.resolved());
            changed = true;
        }
    return changed;
}

void Sign_Behaviour::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) show(true);
}

void Sign_Behaviour::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) show(false);
}

}  // namespace booster
