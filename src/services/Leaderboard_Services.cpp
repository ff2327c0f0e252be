#include "services/Leaderboard_Services.h"

#include "level/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"

namespace booster {

void Leaderboard_Services::describe(TypeBuilder<Leaderboard_Services>& t) {
    t.field("highScoreId", &Leaderboard_Services::highScoreId);
}

void Leaderboard_Services::SubmitScoreToLeaderboard(std::int32_t score) {
    auto* s = engine().system<Services>();
    // The run's own row, as on the desktop board (the desktop leaderboard numbers the run first).
    const Store* store = engine().system<Store>();
    const std::int64_t run = store ? store->getInt(StoredKeys::RunId) : 0;
    if (s) s->leaderboards().submitRunScore(kBoard, run, {}, static_cast<std::int64_t>(score));
    log::info("Score submitting..");
}

}  // namespace booster
