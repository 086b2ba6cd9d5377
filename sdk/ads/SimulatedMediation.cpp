/*
 * Acts as an ad network using timers alone. Calls from the app change state and queue their
 * notices; Advance delivers that queue, then counts down the load, then plays the video, so one
 * Advance can both open a video and count its first dt. A show goes from None to Opening in the
 * call itself, to Playing at the next Advance, and back to None in Close, which also starts the
 * next load.
 */
#include "sdk/ads/SimulatedMediation.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace sdk {

using engine::Log;

SimulatedMediation::SimulatedMediation(SimulatedMediationConfig c) : config(c) {}

void SimulatedMediation::Post(std::function<void()> notice) { notices.push_back(std::move(notice)); }

void SimulatedMediation::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
    // The key itself is never logged: it identifies the publisher's account.
    bool blank = std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) { return std::isspace(c); });
    // An empty key counts as blank too, since all_of is true for an empty range.
    if (blank) {
        Log::Error("Mediation - init failed: no app key; no ads will load");
        return;
    }
    initialised = true;
    videoUnit = std::find(units.begin(), units.end(), AdUnit::RewardedVideo) != units.end();
    bannerUnit = std::find(units.begin(), units.end(), AdUnit::Banner) != units.end();
    Log::Info("Mediation - initialised, " + std::to_string(units.size()) + " ad units");
    if (videoUnit) StartLoading();
}

void SimulatedMediation::ValidateIntegration() {
    Log::Info("Mediation - integration check: simulated network, nothing to verify");
}

void SimulatedMediation::StartLoading() {
    if (config.outcome == VideoOutcome::None) return;  // no fill, ever
    loadLeft = config.loadDelay;
}

void SimulatedMediation::LoadBanner(BannerSize, BannerPosition) {
    if (!initialised || !bannerUnit) {
        Post([this] { BannerAdLoadFailedEvent({kBannerNoUnit, "Banner unit is not initialised"}); });
        return;
    }
    // On a first load, DisplayBanner does nothing until the next Advance has run this; from the
    // loaded handler on it works.
    Post([this] {
        bannerLoaded = true;
        BannerAdLoadedEvent();
    });
}

void SimulatedMediation::DisplayBanner() {
    if (bannerLoaded) bannerDisplayed = true;  // a banner not loaded yet has nothing to show
}

void SimulatedMediation::HideBanner() { bannerDisplayed = false; }

void SimulatedMediation::ShowRewardedVideo() {
    auto fail = [this](int code, const char* text) {
        Post([this, code, text] { RewardedVideoAdShowFailedEvent({code, text}); });
    };
    // Tested first because videoLoaded is cleared when a show begins: a second call gets 526, not
    // 509.
    if (phase != Phase::None) return fail(kAlreadyShowing, "Show called while a video is showing");
    if (!initialised) return fail(kNotInitialised, "Show called before a successful init");
    if (!videoLoaded) return fail(kNoFill, "No ads to show");
    // Returns before videoLoaded is cleared, so the video stays available and the next show fails
    // the same way.
    if (config.outcome == VideoOutcome::Fail) return fail(kPlaybackFailed, "The video could not be played");
    videoLoaded = false;
    phase = Phase::Opening;
    Post([this] {
        Cover(true);
        phase = Phase::Playing;
        played = 0.0;
        RewardedVideoAdOpenedEvent();
        RewardedVideoAvailabilityChangedEvent(false);
        RewardedVideoAdStartedEvent();
    });
}

void SimulatedMediation::Cover(bool on) {
    if (covered == on) return;
    covered = on;
    if (coverChanged) coverChanged(on);
}

void SimulatedMediation::Close(bool watched) {
    // Cleared before the events, so Video() already returns nothing while their handlers run.
    phase = Phase::None;
    if (watched) {
        RewardedVideoAdRewardedEvent({kPlacement});
        RewardedVideoAdEndedEvent();
    }
    // The app gets the screen back first; the close notice follows in the next frame.
    Cover(false);
    Post([this] { RewardedVideoAdClosedEvent(); });
    StartLoading();
}

void SimulatedMediation::PressClose() {
    if (phase != Phase::Playing) return;
    Close(played + 1e-9 >= config.videoLength);
}

void SimulatedMediation::Advance(double dt) {
    // Taken as they stand: a notice may post the next. Most frames have none, and moving an
    // empty queue would still build a new one every frame.
    if (!notices.empty()) {
        auto due = std::move(notices);
        // The state of a moved-from deque is unspecified, so it is emptied before handlers post
        // into it for the next Advance.
        notices.clear();
        for (auto& notice : due) notice();
    }
    if (loadLeft) {
        *loadLeft -= dt;
        if (*loadLeft <= 1e-9) {
            loadLeft.reset();
            videoLoaded = true;
            RewardedVideoAvailabilityChangedEvent(true);
        }
    }
    if (phase == Phase::Playing) {
        played += dt;
        // With the default length of 5, Skip closes at 2.5 seconds without a reward; the 1e-9
        // absorbs rounding in the summed dt.
        if (config.outcome == VideoOutcome::Skip && played + 1e-9 >= config.videoLength / 2)
            Close(false);  // the viewer closes it halfway
        else if (played + 1e-9 >= config.videoLength)
            Close(true);
    }
}

std::optional<SimulatedMediation::Playback> SimulatedMediation::Video() const {
    if (phase != Phase::Playing) return std::nullopt;
    return Playback{config.videoLength, std::max(0.0, config.videoLength - played)};
}

}  // namespace sdk
