#include "services/Ads_Manager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace booster {

void Ads_Manager::describe(TypeBuilder<Ads_Manager>& t) {
    t.field("gameId", &Ads_Manager::gameId).operation("ShowAd", &Ads_Manager::ShowAd);
}

AdService* Ads_Manager::service() const {
    auto* s = engine().system<Services>();
    return s ? &s->ads() : nullptr;
}

void Ads_Manager::onCreate() {
    claimInstance(*this);
}

void Ads_Manager::onStart() {
    if (instance() != this) return;
    startRoutine(StartService());
}

void Ads_Manager::onRemove() {
    if (listening_)
        if (auto* ads = service()) ads->removeListener(this);
}

Routine Ads_Manager::StartService() {
    AdService* ads = service();
    if (!ads) co_return;
    ads->addListener(this);
    listening_ = true;
    ads->initialize(gameId, enableTestMode);
    // Readiness is only waited for here; later requests go to the service whatever it says.
    while (!ads->isReady()) co_await waitFrame();
}

void Ads_Manager::ShowAd() {
    if (AdService* ads = service()) ads->show(kPlacement);
    log::info("Ad displayed");
}

Routine Ads_Manager::ShowAdAfterDelay(float delayInSeconds) {
    co_await waitSeconds(delayInSeconds);
    // The manager lives for the whole run; reach it through the instance all the same.
    if (Ads_Manager* m = instance()) m->ShowAd();
}

}  // namespace booster
