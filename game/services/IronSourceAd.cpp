/*
 * Connects the game's ad requests to the mediation SDK and reports how a rewarded video ended.
 * Awake picks the SDK and subscribes the handlers, and Initialize then starts it and loads the
 * banner. ShowAd stores the caller's callback with a fresh state; the reward notice marks that
 * state, and the close or failure notice ends the request through Finish. The stored callback
 * doubles as the sign that a request is open, so a late notice without one is only logged.
 */
#include "game/services/IronSourceAd.h"

#include "engine/core/Log.h"
#include "game/services/Sdks.h"

namespace Vantor {

using engine::Log;

void IronSourceAd::Awake() {
    // A mediation object set beforehand wins over the shared one, and sharedSdk then stays false.
    if (!mediation) {
        mediation = Sdks::mediation;
        sharedSdk = mediation != nullptr;
    }
    Log::Info("IronSource - Connecting callbacks");
    if (!mediation) {
        Log::Error("IronSource - no mediation SDK in this build; no ads");
        return;
    }
    sdk::AdMediation& m = *mediation;
    // Each subscription here has its counterpart in OnDestroy; a new one must be added in both
    // places, or the SDK would keep calling a destroyed component.
    m.RewardedVideoAdOpenedEvent.Subscribe(this, &IronSourceAd::HandleRewardedVideoAdOpenedEvent);
    m.RewardedVideoAdClickedEvent.Subscribe(this, &IronSourceAd::HandleRewardedVideoAdClickedEvent);
    m.RewardedVideoAdClosedEvent.Subscribe(this, &IronSourceAd::HandleRewardedVideoAdClosedEvent);
    m.RewardedVideoAvailabilityChangedEvent.Subscribe(this, &IronSourceAd::HandleRewardedVideoAvailabilityChangedEvent);
    m.RewardedVideoAdStartedEvent.Subscribe(this, &IronSourceAd::HandleRewardedVideoAdStartedEvent);
    m.RewardedVideoAdEndedEvent.Subscribe(this, &IronSourceAd::HandleRewardedVideoAdEndedEvent);
    m.RewardedVideoAdRewardedEvent.Subscribe(this, &IronSourceAd::HandleRewardedVideoAdRewardedEvent);
    m.RewardedVideoAdShowFailedEvent.Subscribe(this, &IronSourceAd::HandleRewardedVideoAdShowFailedEvent);
    m.BannerAdLoadedEvent.Subscribe(this, &IronSourceAd::HandleBannerAdLoadedEvent);
    m.BannerAdLoadFailedEvent.Subscribe(this, &IronSourceAd::HandleBannerAdLoadFailedEvent);
    m.BannerAdClickedEvent.Subscribe(this, &IronSourceAd::HandleBannerAdClickedEvent);
    m.BannerAdScreenPresentedEvent.Subscribe(this, &IronSourceAd::HandleBannerAdScreenPresentedEvent);
    m.BannerAdScreenDismissedEvent.Subscribe(this, &IronSourceAd::HandleBannerAdScreenDismissedEvent);
    m.BannerAdLeftApplicationEvent.Subscribe(this, &IronSourceAd::HandleBannerAdLeftApplicationEvent);
}

void IronSourceAd::OnDestroy() {
    // A pointer taken from Sdks is used only while Sdks still holds the same one. If it was
    // cleared or replaced, the old object may be gone, and its events must not be touched. A
    // pointer set from outside skips this test, so its owner must keep it alive until this
    // component is destroyed.
    if (!mediation || (sharedSdk && Sdks::mediation != mediation)) return;  // the SDK went first
    sdk::AdMediation& m = *mediation;
    m.RewardedVideoAdOpenedEvent.UnsubscribeAll(this);
    m.RewardedVideoAdClickedEvent.UnsubscribeAll(this);
    m.RewardedVideoAdClosedEvent.UnsubscribeAll(this);
    m.RewardedVideoAvailabilityChangedEvent.UnsubscribeAll(this);
    m.RewardedVideoAdStartedEvent.UnsubscribeAll(this);
    m.RewardedVideoAdEndedEvent.UnsubscribeAll(this);
    m.RewardedVideoAdRewardedEvent.UnsubscribeAll(this);
    m.RewardedVideoAdShowFailedEvent.UnsubscribeAll(this);
    m.BannerAdLoadedEvent.UnsubscribeAll(this);
    m.BannerAdLoadFailedEvent.UnsubscribeAll(this);
    m.BannerAdClickedEvent.UnsubscribeAll(this);
    m.BannerAdScreenPresentedEvent.UnsubscribeAll(this);
    m.BannerAdScreenDismissedEvent.UnsubscribeAll(this);
    m.BannerAdLeftApplicationEvent.UnsubscribeAll(this);
}

void IronSourceAd::OnApplicationPause(bool paused) {
    if (mediation) mediation->OnApplicationPause(paused);
}

// Needs Awake to have run first, since mediation is chosen there; without an SDK it only logs.
void IronSourceAd::Initialize() {
    Log::Info("IronSource - Initialize");
    if (!mediation) return;
    // Only rewarded videos and banners are started up; interstitials are not among the requested
    // units.
    mediation->Init(ironSourceAppId, {sdk::AdUnit::RewardedVideo, sdk::AdUnit::Banner});
    mediation->ValidateIntegration();
    Log::Info("IronSource - Trying to load the banner");
    // Loading is separate from display: when the loaded notice arrives, its handler hides the
    // banner until DisplayBanner is called.
    mediation->LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Bottom);
}

bool IronSourceAd::IsAvailable(AdType adType) {
    switch (adType) {
        case AdType::RewardedVideo: return mediation && mediation->IsRewardedVideoAvailable();
        case AdType::Interstitial: return mediation && mediation->IsInterstitialReady();
        // Does not ask the SDK, so it holds even before a banner has loaded.
        case AdType::Banner: return true;
    }
    return false;
}

void IronSourceAd::ShowAd(AdType adType, AdCallback onResult, const std::string&) {
    // A newer request takes over: only its caller hears of the video.
    onResultCallback = std::move(onResult);
    // A fresh state keeps a reward earned in an earlier request from counting for this one.
    internalAdState = InternalAdState{};
    if (adType == AdType::RewardedVideo && mediation) mediation->ShowRewardedVideo();
}

void IronSourceAd::DisplayBanner() {
    if (mediation) mediation->DisplayBanner();
}

void IronSourceAd::HideBanner() {
    if (mediation) mediation->HideBanner();
}

// Clears the request before the caller runs, so a caller that asks for the next video at once
// is not cleared with it.
void IronSourceAd::Finish(AdResult result) {
    // Both callers check that a callback is present before coming here, since an empty one could
    // not be called.
    auto callback = std::move(onResultCallback);
    // A moved-from callback need not be empty, so it is cleared explicitly. VideoInProgress thus
    // already answers false while the caller runs.
    onResultCallback = nullptr;
    internalAdState.reset();
    // Must stay last: the caller may call ShowAd from inside, which stores a new callback and
    // state that later clearing would wipe out.
    callback(std::move(result));
}

void IronSourceAd::HandleRewardedVideoAvailabilityChangedEvent(bool available) {
    Log::Info(std::string("IronSource - RewardedVideoAvailabilityChangedEvent ") + (available ? "True" : "False"));
}

void IronSourceAd::HandleRewardedVideoAdRewardedEvent(sdk::AdPlacement placement) {
    Log::Info("IronSource - RewardedVideoAdRewardedEvent placement " + placement.name);
    // Only notes the reward; the caller hears of it when the video closes. With no request open
    // there is no state to mark.
    if (internalAdState) internalAdState->Rewarded = true;
}

void IronSourceAd::HandleRewardedVideoAdShowFailedEvent(sdk::AdError error) {
    Log::Info("IronSource - RewardedVideoAdShowFailedEvent error code: " + std::to_string(error.code) +
              " desc: " + error.description);
    // Ends the request at once with the SDK's description. A close notice that follows finds no
    // callback, so the caller is not told twice.
    if (onResultCallback) Finish(AdResult(AdStatus::Failed, error.description));
}

void IronSourceAd::HandleRewardedVideoAdClosedEvent() {
    Log::Info("IronSource - RewardedVideoAdClosedEvent");
    if (!onResultCallback) return;
    // The reward mark alone decides the result: with it the video counts as Finished, without it
    // as Skipped. It is read before Finish, which discards the state.
    bool rewarded = internalAdState && internalAdState->Rewarded;
    Finish(AdResult(rewarded ? AdStatus::Finished : AdStatus::Skipped, std::nullopt));
}

void IronSourceAd::HandleRewardedVideoAdClickedEvent(sdk::AdPlacement placement) {
    Log::Info("IronSource - RewardedVideoAdClickedEvent placement " + placement.name);
}

void IronSourceAd::HandleRewardedVideoAdOpenedEvent() { Log::Info("IronSource - RewardedVideoAdOpenedEvent"); }

void IronSourceAd::HandleRewardedVideoAdStartedEvent() { Log::Info("IronSource - RewardedVideoAdStartedEvent"); }

void IronSourceAd::HandleRewardedVideoAdEndedEvent() { Log::Info("IronSource - RewardedVideoAdEndedEvent"); }

void IronSourceAd::HandleBannerAdLoadedEvent() {
    Log::Info("IronSource - BannerAdLoadedEvent");
    HideBanner();  // shown only when a screen asks for it
}

void IronSourceAd::HandleBannerAdLoadFailedEvent(sdk::AdError error) {
    Log::Info("IronSource - BannerAdLoadedEvent code: " + std::to_string(error.code) + " desc: " + error.description);
}

void IronSourceAd::HandleBannerAdClickedEvent() { Log::Info("IronSource - BannerAdClickedEvent"); }

void IronSourceAd::HandleBannerAdScreenPresentedEvent() { Log::Info("IronSource - BannerAdScreenPresentedEvent"); }

void IronSourceAd::HandleBannerAdScreenDismissedEvent() { Log::Info("IronSource - BannerAdScreenDismissedEvent"); }

void IronSourceAd::HandleBannerAdLeftApplicationEvent() { Log::Info("IronSource - BannerAdLeftApplicationEvent"); }

}  // namespace Vantor
