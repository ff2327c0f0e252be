#pragma once
// The leaderboard panel's close control: clears the rows the desktop leaderboard made.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "services/Steam_Manager.h"

namespace booster {

class Delete_Instantiated_Prefabs : public Component {
  public:
    Ref<Steam_Manager> steamManager;

    static void describe(TypeBuilder<Delete_Instantiated_Prefabs>& t) {
        t.looksUp("Steam_Manager", "Steam_Manager");
        t.operation("DeletePrefabs", &Delete_Instantiated_Prefabs::DeletePrefabs);
    }
    void DeletePrefabs() {
        if (Steam_Manager* m = steamManager.get()) m->CloseLeaderboard();
    }

  protected:
    void onStart() override;
};

}  // namespace booster
