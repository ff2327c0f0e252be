#include "level/Game_Intro.h"

#include "level/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace booster {

void Game_Intro::describe(TypeBuilder<Game_Intro>& t) {
    t.field("introSound", &Game_Intro::introSound)
        .operation("LoadMainMenu", &Game_Intro::LoadMainMenu)
        .operation("PlayIntroSound", &Game_Intro::PlayIntroSound)
        .operation("ReturnToMainMenu", &Game_Intro::ReturnToMainMenu);
}

void Game_Intro::LoadMainMenu() {
    engine().loadScene(1);
}

void Game_Intro::PlayIntroSound() {
    if (AudioSource* s = introSound.get()) s->play();
}

void Game_Intro::ReturnToMainMenu() {
    engine().system<Store>()->setInt(StoredKeys::isGameCompleted, 1);
    engine().loadScene(1);
}

}  // namespace booster
