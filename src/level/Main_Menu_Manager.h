#pragma once
// The main menu: new game, continue, the overwrite question, website, rating and quit.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Main_Menu_Manager : public Component {
  public:
    Ref<SceneObject> mainMenu;
    Ref<SceneObject> overwritePopup;
    Ref<SceneObject> continueButton;
    // Addresses are configuration, set on the menu object.
    std::string websiteURL;
    std::string androidRateLink;
    std::string iOSRateLink;
    std::string steamRateLink;
    bool isGameStarted = false;

    static void describe(TypeBuilder<Main_Menu_Manager>& t);

    void ContinueGame();
    void NewGame();
    void OverwriteGame();
    void OpenWebsite();
    void RateApplication();
    void QuitApplication();
    // Developer action: every stored key goes, as on a first launch. Reached through
    // `booster --delete-saves`, never through a control of the game.
    void DeleteSaves();

  protected:
    void onStart() override;
};

}  // namespace booster
