#pragma once
// The main menu's leaderboard control: hands its panel, row template and row parent to the
// desktop leaderboard, and opens it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Template.h"
#include "services/Steam_Manager.h"

namespace booster {

class Steam_Leaderboard_Button : public Component {
  public:
    Ref<Steam_Manager> steamManager;
    Ref<SceneObject> leaderboardGameObject;
    TemplateRef scorePrefab;
    Ref<SceneObject> contentParent;

    static void describe(TypeBuilder<Steam_Leaderboard_Button>& t);
    void ShowSteamLeaderboard();

  protected:
    void onStart() override;
};

}  // namespace booster
