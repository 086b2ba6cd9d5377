#pragma once
#include <deque>
#include <functional>
#include <optional>

#include "sdk/ads/AdMediation.h"

namespace sdk {

// What every shown video does: watched to the end, closed early, fails to show, or no video
// ever loads.
enum class VideoOutcome { Finish, Skip, Fail, None };

struct SimulatedMediationConfig {
    double loadDelay = 2.0;    // seconds until a rewarded video is ready, at start and after each show
    double videoLength = 5.0;  // seconds a video plays
    VideoOutcome outcome = VideoOutcome::Finish;
};

// A mediation SDK without a network. The host app drives it: Advance every frame of its main
// loop, also while the app is paused, and `coverChanged`, through which a video takes over the
// screen (true: pause the app, no input reaches it) and gives it back (false: resume).
//
// A show runs opened, availability false, started, then (rewarded, ended) at the end of the
// video, then closed after the app has resumed. Notices caused by a call are delivered by the
// next Advance; notices of timers (loading, the video's end) at the Advance that reaches them.
class SimulatedMediation : public AdMediation {
public:
    // Error codes of show and load failures.
    static constexpr int kNotInitialised = 508;
    static constexpr int kNoFill = 509;
    static constexpr int kAlreadyShowing = 526;
    static constexpr int kPlaybackFailed = 520;
    static constexpr int kBannerNoUnit = 606;
    static constexpr const char* kPlacement = "DefaultRewardedVideo";

    explicit SimulatedMediation(SimulatedMediationConfig config = {});

    // AdMediation
    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void ValidateIntegration() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    bool IsRewardedVideoAvailable() const override { return videoLoaded; }
    bool IsInterstitialReady() const override { return false; }  // no interstitial unit is simulated
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override { appPaused = paused; }

    // The host
    std::function<void(bool covered)> coverChanged;
    void Advance(double dt);
    // The video's close button: closes it now, without reward unless it already played out.
    void PressClose();

    const SimulatedMediationConfig& Config() const { return config; }
    bool Initialised() const { return initialised; }
    bool BannerDisplayed() const { return bannerDisplayed; }
    // While a video covers the screen: its length and the seconds left to watch.
    struct Playback {
        double length;
        double secondsLeft;
    };
    std::optional<Playback> Video() const;
    bool AppPaused() const { return appPaused; }

private:
    enum class Phase { None, Opening, Playing };
    void Post(std::function<void()> notice);
    void StartLoading();
    void Cover(bool on);
    void Close(bool watched);

    SimulatedMediationConfig config;
    bool initialised = false;
    bool videoUnit = false, bannerUnit = false;
    bool videoLoaded = false;
    std::optional<double> loadLeft;
    bool bannerLoaded = false, bannerDisplayed = false;
    Phase phase = Phase::None;
    double played = 0.0;
    bool covered = false;
    bool appPaused = false;
    std::deque<std::function<void()>> notices;
};

}  // namespace sdk
