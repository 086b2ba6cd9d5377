#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace sdk {

// The ad-mediation service as the game sees it: the calls it makes and the notifications it
// receives. A real network's binding implements this; SimulatedMediation stands in for it.
// Notifications arrive on the main thread, in a later frame than the call that caused them.

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerSize { Banner };  // the standard 320 x 50 banner
enum class BannerPosition { Top, Bottom };

struct AdError {
    int code = 0;
    std::string description;
};

struct AdPlacement {
    std::string name;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    // A diagnostic of the integration; it only logs.
    virtual void ValidateIntegration() = 0;
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    engine::Event<> RewardedVideoAdOpenedEvent;
    engine::Event<AdPlacement> RewardedVideoAdClickedEvent;
    engine::Event<> RewardedVideoAdClosedEvent;
    engine::Event<bool> RewardedVideoAvailabilityChangedEvent;
    engine::Event<> RewardedVideoAdStartedEvent;
    engine::Event<> RewardedVideoAdEndedEvent;
    engine::Event<AdPlacement> RewardedVideoAdRewardedEvent;
    engine::Event<AdError> RewardedVideoAdShowFailedEvent;
    engine::Event<> BannerAdLoadedEvent;
    engine::Event<AdError> BannerAdLoadFailedEvent;
    engine::Event<> BannerAdClickedEvent;
    engine::Event<> BannerAdScreenPresentedEvent;
    engine::Event<> BannerAdScreenDismissedEvent;
    engine::Event<> BannerAdLeftApplicationEvent;
};

}  // namespace sdk
