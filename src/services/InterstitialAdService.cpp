/*
 * Turns a show request into a panel instantiated from a template and reports to the registered
 * listeners what becomes of it. A request runs through show, which creates the panel, keeps it in
 * showing_ and hangs a callback on it; closing the panel runs that callback, which clears showing_
 * and reports the finish. Readiness is announced from initialize alone, so a listener added later
 * has to ask isReady.
 */
#include "services/InterstitialAdService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "services/Interstitial_Ad.h"

namespace booster {

InterstitialAdService::InterstitialAdService(Engine& engine, std::string templateName)
    : engine_(engine), templateName_(std::move(templateName)) {}

InterstitialAdService::~InterstitialAdService() {
    *alive_ = false;
}

// Null and repeated listeners are ignored, so no listener hears the same event twice.
void InterstitialAdService::addListener(AdListener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void InterstitialAdService::removeListener(AdListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void InterstitialAdService::initialize(const std::string&, bool) {
    initialized_ = true;
    // The loop walks a copy, so a listener may add or remove listeners from inside onAdReady.
    if (isReady())
        for (auto* l : std::vector<AdListener*>(listeners_)) l->onAdReady("video");
}

bool InterstitialAdService::isReady(const std::string&) const {
    return initialized_ && engine_.assets().tryGet<Template>(templateName_) != nullptr;
}

void InterstitialAdService::show(const std::string& placement) {
    // One at a time: a request while the panel is up has nothing left to show.
    if (showing_) return;
    // The listeners present at the request hear of the error or the start; the finish goes to
    // those registered when the panel closes.
    auto listeners = listeners_;
    TemplateRef t;
    try {
        t = engine_.assets().get<Template>(templateName_);
    } catch (const std::exception& e) {
        log::warn(std::string("the interstitial cannot be shown: ") + e.what());
        for (auto* l : listeners) l->onAdError(e.what());
        return;
    }
    SceneObject& panel = engine_.instantiate(*t);
    // It stays up over a scene load; the load itself waits, since the game's clock stands still.
    panel.keepAcrossLoads();
    auto* ad = panel.get<Interstitial_Ad>();
    // The panel already exists at this point, so it has to be removed again before the error is
    // reported.
    if (!ad) {
        log::warn("the template " + templateName_ + " has no Interstitial_Ad component");
        engine_.remove(panel);
        for (auto* l : listeners) l->onAdError("no Interstitial_Ad in " + templateName_);
        return;
    }
    // Set before onAdStarted goes out, so a listener that calls show from there is turned away.
    showing_ = Ref<Interstitial_Ad>(ad);
    for (auto* l : listeners) l->onAdStarted(placement);
    ad->onClosed = [this, alive = std::weak_ptr<bool>(alive_), placement] {
        if (alive.expired()) return;
        // Cleared before the listeners are told, so one of them can request the next interstitial
        // from onAdFinished.
        showing_.reset();
        for (auto* l : std::vector<AdListener*>(listeners_)) l->onAdFinished(placement);
    };
}

}  // namespace booster
