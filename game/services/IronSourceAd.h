#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/services/AdImplementation.h"
#include "game/services/InternalAdState.h"
#include "sdk/ads/AdMediation.h"

namespace Vantor {

// The ad back end over the mediation SDK: initialises it with the app key, loads the banner,
// plays rewarded videos and turns the SDK's notices into one AdResult per video.
class IronSourceAd : public AdImplementation {
public:
    // The publisher's key: configuration only, never logged or shown.
    std::string ironSourceAppId;
    sdk::AdMediation* mediation = nullptr;  // null: Sdks::mediation at Awake

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Initialize() override;
    bool IsAvailable(AdType adType) override;
    void ShowAd(AdType adType, AdCallback onResult, const std::string& place) override;
    void DisplayBanner() override;
    void HideBanner() override;

    bool VideoInProgress() const { return static_cast<bool>(onResultCallback); }

    // The SDK's notices
    void HandleRewardedVideoAvailabilityChangedEvent(bool available);
    void HandleRewardedVideoAdRewardedEvent(sdk::AdPlacement placement);
    void HandleRewardedVideoAdShowFailedEvent(sdk::AdError error);
    void HandleRewardedVideoAdClosedEvent();
    void HandleRewardedVideoAdClickedEvent(sdk::AdPlacement placement);
    void HandleRewardedVideoAdOpenedEvent();
    void HandleRewardedVideoAdStartedEvent();
    void HandleRewardedVideoAdEndedEvent();
    void HandleBannerAdLoadedEvent();
    void HandleBannerAdLoadFailedEvent(sdk::AdError error);
    void HandleBannerAdClickedEvent();
    void HandleBannerAdScreenPresentedEvent();
    void HandleBannerAdScreenDismissedEvent();
    void HandleBannerAdLeftApplicationEvent();

private:
    void Finish(AdResult result);

    AdCallback onResultCallback;
    std::optional<InternalAdState> internalAdState;
    bool sharedSdk = false;  // taken from Sdks, which may end before this component
};

}  // namespace Vantor
