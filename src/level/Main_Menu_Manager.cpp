#include "level/Main_Menu_Manager.h"

#include "level/Level_Timer.h"
#include "level/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"

namespace booster {

void Main_Menu_Manager::describe(TypeBuilder<Main_Menu_Manager>& t) {
    t.field("mainMenu", &Main_Menu_Manager::mainMenu)
        .field("overwritePopup", &Main_Menu_Manager::overwritePopup)
        .field("continueButton", &Main_Menu_Manager::continueButton)
        .field("websiteURL", &Main_Menu_Manager::websiteURL)
        .field("androidRateLink", &Main_Menu_Manager::androidRateLink)
        .field("iOSRateLink", &Main_Menu_Manager::iOSRateLink)
        .field("steamRateLink", &Main_Menu_Manager::steamRateLink)
        .operation("ContinueGame", &Main_Menu_Manager::ContinueGame)
        .operation("NewGame", &Main_Menu_Manager::NewGame)
        .operation("OverwriteGame", &Main_Menu_Manager::OverwriteGame)
        .operation("OpenWebsite", &Main_Menu_Manager::OpenWebsite)
        .operation("RateApplication", &Main_Menu_Manager::RateApplication)
        .operation("QuitApplication", &Main_Menu_Manager::QuitApplication);
}

namespace {
Store& storeOf(Engine& e) {
    return *e.system<Store>();
}
void resetTimer() {
    if (Level_Timer* t = Level_Timer::instance()) t->ResetTimer();
}
// Is `c` the index of a level scene, the last being "Lab_Level_5"?
bool isLevelIndex(Engine& e, int c) {
    const SceneEntry* last = e.scenes().byName("Lab_Level_5");
    const int lastLevel = last ? last->index : static_cast<int>(e.scenes().size()) - 2;
    return c >= 2 && c <= lastLevel;
}
}  // namespace

void Main_Menu_Manager::onStart() {
    // Only exactly 1 counts as a stored run; Continue stays hidden otherwise, whatever the scene
    // file left it as.
    isGameStarted = storeOf(engine()).getInt(StoredKeys::isGameStarted) == 1;
    SceneObject* b = continueButton.get();
    if (!b) return;
    b->setActive(isGameStarted);
    // The panel chose its first control before CONTINUE showed; a stored run continues first.
    if (auto* ui = engine().system<UiSystem>(); ui && isGameStarted) ui->setSelected(b);
}

void Main_Menu_Manager::ContinueGame() {
    resetTimer();
    int c = storeOf(engine()).getInt(StoredKeys::CurrentLevel);
    // A value that names no level (a damaged or edited file) starts the run at its first level,
    // as 0 does, rather than leaving the button dead.
    if (c != 1 && !isLevelIndex(engine(), c)) c = 1;
    engine().loadScene(c + 1);
    storeOf(engine()).setInt(StoredKeys::CurrentLevel, c);
}

void Main_Menu_Manager::NewGame() {
    if (isGameStarted) {
        if (SceneObject* p = overwritePopup.get()) p->setActive(true);
        if (SceneObject* m = mainMenu.get()) m->setActive(false);
        return;
    }
    Store& store = storeOf(engine());
    store.setInt(StoredKeys::Score, 0);
    store.setInt(StoredKeys::RunId, 0);  // a new run gets a row of its own
    store.setInt(StoredKeys::isGameStarted, 1);
    isGameStarted = true;
    resetTimer();
    engine().loadScene(2);
}

void Main_Menu_Manager::OverwriteGame() {
    isGameStarted = false;
    storeOf(engine()).setInt(StoredKeys::CurrentLevel, 1);
    NewGame();
}

void Main_Menu_Manager::OpenWebsite() {
    if (auto* s = engine().system<Services>()) s->openUrl(websiteURL);
}

void Main_Menu_Manager::RateApplication() {
    if (auto* s = engine().system<Services>()) s->openUrl(androidRateLink);
}

void Main_Menu_Manager::QuitApplication() {
    engine().quit();
}

void Main_Menu_Manager::DeleteSaves() {
    Store& store = storeOf(engine());
    store.deleteAll();
    store.flush();
}

}  // namespace booster
