#pragma once
// The level-complete screen: scores the level when it opens, keeps the running total, submits it
// to the leaderboards, plays the fanfare; its continue control moves on to the next scene.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace booster {

class Player_Base_Class;

class Level_Complete_Menu_Behaviour : public Component {
  public:
    Ref<Text> timeLeftText;
    Ref<Text> vaccinesCollectedText;
    Ref<Text> vaccinatedNPCsText;
    Ref<Text> scoreText;
    Ref<Text> totalScoreText;
    Ref<Player_Base_Class> playerScript;

    static void describe(TypeBuilder<Level_Complete_Menu_Behaviour>& t);

    void Continue();

  protected:
    void onEnable() override;
};

}  // namespace booster
