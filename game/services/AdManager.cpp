#include "game/services/AdManager.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/services/AnTracker.h"

namespace Vantor {

void AdManager::Awake() {
    Instance = this;
    world().DontDestroyOnLoad(&node());
    if (adImplementation) world().DontDestroyOnLoad(&adImplementation->node());
    Initialize();
}

void AdManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

AnTracker* AdManager::tracker() const { return anTracker ? anTracker : AnTracker::Instance; }

void AdManager::Initialize() {
    if (adImplementation) adImplementation->Initialize();
}

bool AdManager::IsAvailable(AdType adType) const {
    return adImplementation && adImplementation->IsAvailable(adType);
}

void AdManager::ShowAd(AdType adType, AdCallback onResult, const std::string& place) {
    if (AnTracker* t = tracker()) t->TrackAdStart(place);
    if (!adImplementation) {
        // No back end: the caller still hears exactly once, as a failure.
        AdResult result(AdStatus::Failed, "no ad back end");
        if (AnTracker* t = tracker()) t->TrackAdFailed(place);
        if (onResult) onResult(result);
        return;
    }
    adImplementation->ShowAd(
        adType,
        [this, onResult = std::move(onResult), place](const AdResult& result) {
            if (AnTracker* t = tracker()) {
                switch (result.Status) {
                    case AdStatus::Failed: t->TrackAdFailed(place); break;
                    case AdStatus::Skipped: t->TrackAdSkipped(place); break;
                    case AdStatus::Finished: t->TrackAdCompleted(place); break;
                }
            }
            if (onResult) onResult(result);
        },
        place);
}

void AdManager::DisplayBanner() {
    if (!useBanner) return;
    bannerShown = true;
    if (adImplementation) adImplementation->DisplayBanner();
}

void AdManager::HideBanner() {
    if (!useBanner) return;
    bannerShown = false;
    if (adImplementation) adImplementation->HideBanner();
}

}  // namespace Vantor
