#pragma once
// The one connection to the advertising service: initialised when the game starts, shows an
// interstitial on request (the countdown asks after every fifth death).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/Services.h"

namespace booster {

class Ads_Manager : public Component, public SingleInstance<Ads_Manager>, public AdListener {
  public:
    // The service's identifier for this game (seven digits) is configuration, set on the object.
    std::string gameId = "4108235";
    static constexpr const char* kPlacement = "video";
    // Passed to the service at initialisation; not an editor field, so the service always runs
    // in normal mode.
    bool enableTestMode = false;

    static void describe(TypeBuilder<Ads_Manager>& t);

    void ShowAd();
    // Runs on the caller's object (the countdown's, which survives scene loads).
    Routine ShowAdAfterDelay(float delayInSeconds);

  protected:
    void onCreate() override;
    void onStart() override;
    void onRemove() override;

  private:
    Routine StartService();
    AdService* service() const;
    bool listening_ = false;
};

}  // namespace booster
