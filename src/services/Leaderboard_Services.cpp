#include "services/Leaderboard_Services.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace booster {

void Leaderboard_Services::describe(TypeBuilder<Leaderboard_Services>& t) {
    t.field("highScoreId", &Leaderboard_Services::highScoreId);
}

void Leaderboard_Services::SubmitScoreToLeaderboard(std::int32_t score) {
    if (auto* s = engine().system<Services>())
        s->leaderboards().submitScore(kBoard, static_cast<std::int64_t>(score));
    log::info("Score submitting..");
}

}  // namespace booster
