/*
 * Keeps the level's read-outs in step with the player and runs the opening title. onStart finds
 * the player and the camera, counts the vaccines once and starts the title routine; onFrame then
 * polls the player and touches a label or icon only when the value differs from the one last
 * shown. The title routine runs beside it, asking playerNearName each frame whether to cut the
 * display short and setNameAlpha to apply the fade. Player, camera and widgets are tested before
 * use, so a scene may leave some of them out.
 */
#include "level/Level_HUD.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/Player_Base_Class.h"
#include "world/Crate_Behaviour.h"

namespace booster {

void Level_HUD::describe(TypeBuilder<Level_HUD>& t) {
    t.field("vaccineCountText", &Level_HUD::vaccineCountText)
        .field("heldItemPanel", &Level_HUD::heldItemPanel)
        .field("heldItemImage", &Level_HUD::heldItemImage)
        .field("heldItemKeyText", &Level_HUD::heldItemKeyText)
        .field("levelNamePanel", &Level_HUD::levelNamePanel)
        .field("levelNameText", &Level_HUD::levelNameText)
        .field("levelTitle", &Level_HUD::levelTitle)
        .field("levelNameSeconds", &Level_HUD::levelNameSeconds)
        .field("levelNameFadeSeconds", &Level_HUD::levelNameFadeSeconds)
        .field("levelNameClearance", &Level_HUD::levelNameClearance)
        .looksUp("Player", "Player_Base_Class")
        .mayLookUp("GUI_Camera", "Camera");
}

// Adds the objects tagged "Vaccine" to the crates whose template has that tag on its first node.
// Only that first node is looked at, so a vaccine deeper in a crate's template is not counted. Two
// placed vaccines and one such crate give 3.
int Level_HUD::CountVaccines(Engine& engine) {
    int n = 0;
    for (SceneObject* o : engine.objects()) {
        if (o->compareTag("Vaccine")) ++n;
        // A crate holds its contents as a template until it breaks.
        for (const Crate_Behaviour* crate : o->getAll<Crate_Behaviour>())
            if (const auto& t = crate->crateContentsPrefab;
                t && !t->document().nodes().empty() && t->document().nodes().front().tag == "Vaccine")
                ++n;
    }
    return n;
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold.
std::string Level_HUD::TitleFromSceneName(std::string_view sceneName) {
    std::string out;
    for (char c : sceneName)
        out += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The total is fixed here, before crates are broken or vaccines collected, so the second number of
// the read-out stays the same through the level.
void Level_HUD::onStart() {
    player_ = engine().findComponent<Player_Base_Class>("Player");
    view_ = engine().findComponent<Camera>("GUI_Camera");
    vaccinesInLevel = CountVaccines(engine());
    // Must be hidden by hand: shownItem_ starts empty, so onFrame sees no change while the player
    // holds nothing and would leave the panel as the scene had it.
    if (SceneObject* panel = heldItemPanel.get()) panel->setActive(false);
    if (Text* name = levelNameText.get())
        name->setText(levelTitle.empty() ? TitleFromSceneName(engine().activeSceneName()) : levelTitle);
    startRoutine(ShowLevelName());
}

void Level_HUD::onFrame() {
    const Player_Base_Class* player = player_.get();
    const int found = player ? player->vaccinesCollected : 0;
    // shownVaccines_ starts at -1, which no real count equals, so the first frame writes "0 / 8"
    // even before anything is found.
    if (found != shownVaccines_) {
        shownVaccines_ = found;
        if (Text* t = vaccineCountText.get())
            t->setText(std::to_string(found) + " / " + std::to_string(vaccinesInLevel));
    }

    // Picking up, swapping and dropping all show as a changed object. An item without a
    // SpriteRenderer leaves the previous icon in place.
    SceneObject* item = player ? player->currentWeaponObject.get() : nullptr;
    if (item != shownItem_.get()) {
        shownItem_ = item;
        if (SceneObject* panel = heldItemPanel.get()) panel->setActive(item != nullptr);
        if (Image* icon = heldItemImage.get(); icon && item)
            if (const SpriteRenderer* sprite = item->get<SpriteRenderer>()) icon->setSprite(sprite->sprite);
    }
    if (Text* key = heldItemKeyText.get(); key && useKey_.update(engine(), "{use}"))
        key->setText(useKey_.resolved());
}

// Full for levelNameSeconds, then fading; scaled time, so a pause holds it. A player who comes
// near it cuts both short.
Routine Level_HUD::ShowLevelName() {
    // Each graphic is stored with its starting alpha, since the fade scales that value rather than
    // replacing it. Without a panel only the text is faded.
    nameGraphics_.clear();
    if (SceneObject* panel = levelNamePanel.get()) {
        panel->setActive(true);
        for (Graphic* g : panel->getAllInChildren<Graphic>(true))
            nameGraphics_.push_back({Ref<Graphic>(g), g->color().a});
    } else if (Text* t = levelNameText.get()) {
        nameGraphics_.push_back({Ref<Graphic>(t), t->color().a});
    }
    for (float t = 0; t < levelNameSeconds && !playerNearName(); t += engine().time().deltaTime)
        co_await waitFrame();
    constexpr float kQuickFade = 0.1f;  // seconds
    // The pace is chosen anew each frame, so a player arriving halfway speeds up what remains. At
    // 0.02 s a frame, a 1 s fade takes off 0.02 per frame and the quick one 0.2. A fade time of
    // zero or less ends in one step, which also avoids dividing by zero.
    for (float alpha = 1; alpha > 0;) {
        const float fade = playerNearName() ? kQuickFade : std::max(levelNameFadeSeconds, 0.0f);
        alpha = fade > 0 ? alpha - engine().time().deltaTime / fade : 0;
        setNameAlpha(std::max(alpha, 0.0f));
        co_await waitFrame();
    }
    if (SceneObject* panel = levelNamePanel.get()) panel->setActive(false);
}

// The name's rectangle and the player's, both as shares of the picture, which the level
// camera's view and the interface both cover.
bool Level_HUD::playerNearName() const {
    // Without a player, camera or name rectangle the answer is no, so the title runs its normal
    // time. A negative levelNameClearance turns the check off.
    const Player_Base_Class* player = player_.get();
    SceneObject* shown = levelNamePanel.get();
    if (!shown && levelNameText.get()) shown = &levelNameText->object();
    const UiRect* rect = shown ? shown->get<UiRect>() : nullptr;
    const Camera* view = view_.get();
    const auto name = rect ? rect->viewRect() : std::nullopt;
    if (!player || !view || !name || levelNameClearance < 0) return false;
    PixelSize picture = screenSizeOf(engine());
    if (const Renderer* r = engine().system<Renderer>()) picture = r->viewSize();
    const float halfH = view->orthographicSize;
    if (picture.width <= 0 || picture.height <= 0 || halfH <= 0) return false;
    const float halfW = halfH * float(picture.width) / float(picture.height);

    // The box starts as the player's position and grows over the solid colliders; triggers are
    // left out because they may reach far beyond the body.
    Vec2 lo = player->object().position().xy(), hi = lo;
    for (const Collider* c : player->object().getAll<Collider>()) {
        if (c->isTrigger()) continue;
        const Bounds b = c->bounds();
        lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y)};
        hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y)};
    }
    const Vec2 centre = view->viewCentre();
    const float m = levelNameClearance;
    // World y grows upward while the shares count from the top, so y is flipped: with the centre
    // at 0 and halfH 5, y = 4 gives 0.1. The overlap test below therefore pairs the player's low
    // edge with the name's top.
    auto shareX = [&](float x) { return (x - (centre.x - halfW)) / (2 * halfW); };
    auto shareY = [&](float y) { return (centre.y + halfH - y) / (2 * halfH); };  // from the top
    const float nx0 = name->x / float(picture.width), nx1 = (name->x + name->w) / float(picture.width);
    const float ny0 = name->y / float(picture.height), ny1 = (name->y + name->h) / float(picture.height);
    return shareX(hi.x + m) > nx0 && shareX(lo.x - m) < nx1 && shareY(lo.y - m) > ny0 &&
           shareY(hi.y + m) < ny1;
}

void Level_HUD::setNameAlpha(float a) {
    for (auto& [g, base] : nameGraphics_)
        if (Graphic* graphic = g.get()) graphic->setAlpha(base * a);
}

}  // namespace booster
