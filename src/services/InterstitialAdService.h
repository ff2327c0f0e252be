#pragma once
// The desktop build's advertising service: every show request puts up the game's own
// full-screen interstitial (the template "Interstitial_Ad"), unless one is already showing.
//
//     services.setAds(std::make_unique<InterstitialAdService>(engine));
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/services/Services.h"

namespace booster {

class Engine;
class Interstitial_Ad;

class InterstitialAdService : public AdService {
  public:
    explicit InterstitialAdService(Engine& engine, std::string templateName = "Interstitial_Ad");
    ~InterstitialAdService() override;

    void addListener(AdListener* listener) override;
    void removeListener(AdListener* listener) override;
    void initialize(const std::string& gameId, bool testMode) override;
    // Ready once initialised and the interstitial's template loads.
    bool isReady(const std::string& placement = {}) const override;
    void show(const std::string& placement) override;

    // The interstitial on screen, or none.
    Interstitial_Ad* showing() const { return showing_.get(); }

  private:
    Engine& engine_;
    std::string templateName_;
    std::vector<AdListener*> listeners_;
    bool initialized_ = false;
    Ref<Interstitial_Ad> showing_;
    // Read by the close callback, which may outlive this service on a panel that is still up.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace booster
