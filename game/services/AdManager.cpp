/*
 * Stands between the game and one ad back end. A video request is first checked against the one
 * still open, then reported as started and handed over with a wrapped callback. When the result
 * comes, that wrapper frees the slot, reports the outcome and finally tells the caller. Without a
 * back end, availability reads false and the banner calls do nothing.
 */
#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/services/AnTracker.h"

namespace Vantor {

void AdManager::Awake() {
    Instance = this;
    world().DontDestroyOnLoad(&node());
    if (adImplementation && adImplementation->node().Parent() == nullptr)
        world().DontDestroyOnLoad(&adImplementation->node());
    Initialize();
}

void AdManager::OnDestroy() {
    // A manager that woke later has taken Instance over, and must keep it when this one goes.
    if (Instance == this) Instance = nullptr;
}

AnTracker* AdManager::tracker() const { return anTracker ? anTracker : AnTracker::Instance; }

void AdManager::Initialize() {
    if (adImplementation) adImplementation->Initialize();
}

bool AdManager::IsAvailable(AdType adType) { return adImplementation && adImplementation->IsAvailable(adType); }

void AdManager::ShowAd(AdType adType, AdCallback onResult, const std::string& place) {
    // One video at a time: a second request would take the first one's result, and a video
    // watched to the end would then be reported to its caller as skipped.
    if (adType == AdType::RewardedVideo && videoInProgress) {
        engine::Log::Warning("AdManager - a video for " + *videoInProgress + " is still open, the request for " + place +
                             " is refused");
        if (onResult) onResult(AdResult(AdStatus::Failed, "a video is already showing"));
        return;
    }
    if (AnTracker* t = tracker()) t->TrackAdStart(place);
    if (!adImplementation) return;
    long request = ++requests;
    // Set before the back end is called: if it answers from inside its ShowAd, the mark must
    // already be there to be cleared.
    if (adType == AdType::RewardedVideo) videoInProgress = place;
    auto wrapped = [this, request, onResult = std::move(onResult), place](AdResult result) {
        // A late result of an older request leaves the newer mark alone. Clearing comes before the
        // caller is told, so its callback may ask for the next video.
        if (request == requests) videoInProgress.reset();
        if (AnTracker* t = tracker()) {
            switch (result.Status) {
                case AdStatus::Failed: t->TrackAdFailed(place); break;
                case AdStatus::Skipped: t->TrackAdSkipped(place); break;
                case AdStatus::Finished: t->TrackAdCompleted(place); break;
            }
        }
        if (onResult) onResult(result);
    };
    adImplementation->ShowAd(adType, std::move(wrapped), place);
}

void AdManager::DisplayBanner() {
    if (useBanner && adImplementation) adImplementation->DisplayBanner();
}

void AdManager::HideBanner() {
    if (useBanner && adImplementation) adImplementation->HideBanner();
}

}  // namespace Vantor
