#pragma once
// The phone platform's leaderboard: the running total goes to the board "HighScore".
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SingleInstance.h"

namespace booster {

class Leaderboard_Services : public Component, public SingleInstance<Leaderboard_Services> {
  public:
    static constexpr const char* kBoard = "HighScore";
    // The platform's identifier of "HighScore" (18 characters) is configuration, set on the object.
    std::string highScoreId = "CgkIpJzV7JMbEAIQAQ";

    static void describe(TypeBuilder<Leaderboard_Services>& t);
    void SubmitScoreToLeaderboard(std::int32_t score);

  protected:
    void onCreate() override { TestSingleton(); }

  private:
    void TestSingleton() { claimInstance(*this); }
};

}  // namespace booster
