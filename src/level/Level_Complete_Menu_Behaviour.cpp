#include "level/Level_Complete_Menu_Behaviour.h"

#include <string>

#include "level/High_Score_Name_Entry.h"
#include "level/Level_Timer.h"
#include "level/StoredKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "player/Player_Base_Class.h"
#include "services/Leaderboard_Services.h"
#include "services/Steam_Manager.h"

namespace booster {

void Level_Complete_Menu_Behaviour::describe(TypeBuilder<Level_Complete_Menu_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class").looksUp("World").loads<AudioClip>("Level_Finish_Audio");
    t.field("timeLeftText", &Level_Complete_Menu_Behaviour::timeLeftText)
        .field("vaccinesCollectedText", &Level_Complete_Menu_Behaviour::vaccinesCollectedText)
        .field("vaccinatedNPCsText", &Level_Complete_Menu_Behaviour::vaccinatedNPCsText)
        .field("scoreText", &Level_Complete_Menu_Behaviour::scoreText)
        .field("totalScoreText", &Level_Complete_Menu_Behaviour::totalScoreText)
        .operation("Continue", &Level_Complete_Menu_Behaviour::Continue);
}

namespace {
void setText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->setText(text);
}
}  // namespace

void Level_Complete_Menu_Behaviour::onEnable() {
    Engine& e = engine();
    playerScript = e.findComponent<Player_Base_Class>("Player");
    Level_Timer* timer = Level_Timer::instance();
    Player_Base_Class* p = playerScript.get();

    // Truncation toward zero, as the countdown label shows it.
    const int t = timer ? static_cast<int>(timer->currentTimeLeft) : 0;
    // The level is over: the countdown keeps running behind the screen, but running out there
    // must not kill the player, or the level would restart and be scored a second time.
    if (timer) timer->playerClass = Ref<Player_Base_Class>();
    const int v = p ? p->vaccinesCollected : 0;
    const int n = p ? p->peopleVaccinated : 0;
    setText(timeLeftText, std::to_string(t) + " s  " + std::to_string(t));
    setText(vaccinesCollectedText, "X " + std::to_string(v) + "  " + std::to_string(v * 10));
    setText(vaccinatedNPCsText, "X " + std::to_string(n) + "  " + std::to_string(n * 10));
    const int score = 10 * v + 10 * n + t;
    setText(scoreText, "SCORE: " + std::to_string(score));

    Store& store = *e.system<Store>();
    const int old = store.getInt(StoredKeys::Score);
    const int total = old + score;
    store.setInt(StoredKeys::Score, total);
    if (Steam_Manager* steam = Steam_Manager::instance()) {
        steam->PostLeaderboard_GlobalScore(total);
        // A run that has just entered the high-score table gives its name here, once.
        if (steam->runAwaitingName() != 0)
            if (auto* entry = object().getInChildren<High_Score_Name_Entry>(true)) entry->Ask();
    }
    setText(totalScoreText, "TOTAL SCORE: " + std::to_string(total));
    // Both boards get the new total. (Submitting the total from before this level would leave the
    // last level's score off the phone board for good, since the total is cleared after it.)
    if (Leaderboard_Services* board = Leaderboard_Services::instance())
        board->SubmitScoreToLeaderboard(total);

    if (SceneObject* world = e.find("World"))
        if (auto* music = world->get<AudioSource>()) music->stop();
    if (auto* fanfare = object().get<AudioSource>()) {
        std::shared_ptr<AudioClip> clip;
        try {
            clip = e.assets().get<AudioClip>("Level_Finish_Audio");
        } catch (const std::exception& err) {
            // The level still ends; only the fanfare is missing, and the log says which file.
            log::warn(std::string("the level-complete fanfare cannot be played: ") + err.what());
        }
        fanfare->setClip(clip);
        if (store.getInt(StoredKeys::SoundDisabled) == 0) fanfare->play();
    }
}

void Level_Complete_Menu_Behaviour::Continue() {
    Engine& e = engine();
    Store& store = *e.system<Store>();
    const int i = e.activeSceneIndex();
    store.setInt(StoredKeys::CurrentLevel, i);
    if (e.activeSceneName() == "Lab_Level_5") {
        store.setInt(StoredKeys::CurrentLevel, 0);
        store.setInt(StoredKeys::Score, 0);
        store.setInt(StoredKeys::RunId, 0);
    }
    if (Level_Timer* timer = Level_Timer::instance()) timer->ResetTimer();
    e.loadScene(i + 1);
    e.setTimeScale(1);
}

}  // namespace booster
