#pragma once
// The level screen's own read-outs: the vaccines found out of those the level holds ("3 / 8"),
// the held item with the key or button that uses it, and the level's name, shown as the level
// opens and then faded out.
#include <string>
#include <utility>
#include <vector>

#include "level/Control_Prompts.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Camera;
class Graphic;
class Image;
class Player_Base_Class;
class Text;

class Level_HUD : public Component {
  public:
    Ref<Text> vaccineCountText;
    Ref<SceneObject> heldItemPanel;  // shown only while an item is held
    Ref<Image> heldItemImage;
    Ref<Text> heldItemKeyText;  // "{use}" resolved for the device in use
    Ref<SceneObject> levelNamePanel;
    Ref<Text> levelNameText;
    std::string levelTitle;  // empty: made from the scene's name ("Lab_Level_2" → "LAB LEVEL 2")
    float levelNameSeconds = 3;
    float levelNameFadeSeconds = 1;
    // World units kept clear round the player: a player who comes this near the name (climbing
    // straight away) sees it fade out at once rather than be hidden by it.
    float levelNameClearance = 0.5f;

    // Vaccines the level holds: placed ones (also inside inactive objects) and crate contents.
    int vaccinesInLevel = 0;

    static void describe(TypeBuilder<Level_HUD>& t);

    // The vaccines of the running scene, counted from its objects.
    static int CountVaccines(Engine& engine);
    static std::string TitleFromSceneName(std::string_view sceneName);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    Routine ShowLevelName();
    void setNameAlpha(float a);
    bool playerNearName() const;
    Ref<Player_Base_Class> player_;
    Ref<Camera> view_;  // the level camera, whose view the name is measured against
    int shownVaccines_ = -1;
    Ref<SceneObject> shownItem_;
    Control_Prompt_Cache useKey_;
    std::vector<std::pair<Ref<Graphic>, float>> nameGraphics_;  // with their own alpha
};

}  // namespace booster
