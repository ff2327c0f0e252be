#include "level/Level_HUD.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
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
        .looksUp("Player", "Player_Base_Class");
}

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

std::string Level_HUD::TitleFromSceneName(std::string_view sceneName) {
    std::string out;
    for (char c : sceneName)
        out += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void Level_HUD::onStart() {
    player_ = engine().findComponent<Player_Base_Class>("Player");
    vaccinesInLevel = CountVaccines(engine());
    if (SceneObject* panel = heldItemPanel.get()) panel->setActive(false);
    if (Text* name = levelNameText.get())
        name->setText(levelTitle.empty() ? TitleFromSceneName(engine().activeSceneName()) : levelTitle);
    startRoutine(ShowLevelName());
}

void Level_HUD::onFrame() {
    const Player_Base_Class* player = player_.get();
    const int found = player ? player->vaccinesCollected : 0;
    if (found != shownVaccines_) {
        shownVaccines_ = found;
        if (Text* t = vaccineCountText.get())
            t->setText(std::to_string(found) + " / " + std::to_string(vaccinesInLevel));
    }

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

// Full for levelNameSeconds, then fading; scaled time, so a pause holds it.
Routine Level_HUD::ShowLevelName() {
    nameGraphics_.clear();
    if (SceneObject* panel = levelNamePanel.get()) {
        panel->setActive(true);
        for (Graphic* g : panel->getAllInChildren<Graphic>(true))
            nameGraphics_.push_back({Ref<Graphic>(g), g->color().a});
    } else if (Text* t = levelNameText.get()) {
        nameGraphics_.push_back({Ref<Graphic>(t), t->color().a});
    }
    co_await waitSeconds(levelNameSeconds);
    const float fade = std::max(levelNameFadeSeconds, 0.0f);
    for (float t = 0; t < fade; t += engine().time().deltaTime) {
        setNameAlpha(1 - t / fade);
        co_await waitFrame();
    }
    setNameAlpha(0);
    if (SceneObject* panel = levelNamePanel.get()) panel->setActive(false);
}

void Level_HUD::setNameAlpha(float a) {
    for (auto& [g, base] : nameGraphics_)
        if (Graphic* graphic = g.get()) graphic->setAlpha(base * a);
}

}  // namespace booster
