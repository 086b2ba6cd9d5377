/*
 * Turns the game's analytics reports into events of three kinds: level progression, ads and gem
 * flow. The Track methods pick the status, action or flow, the private helpers Progression, Ad and
 * Resource build the event, and Send hands it to the service. With no service every event is
 * dropped there, so callers need no check. Some reports have no event here: they do nothing or
 * only write a log line.
 */
#include "game/services/GAAnTracker.h"

#include "engine/core/Log.h"
#include "game/services/Sdks.h"

namespace Vantor {

using namespace sdk;

namespace {
// Network name that goes out with every ad event.
constexpr const char* kAdSdk = "ironsource";
// Currency name that goes out with every resource event.
constexpr const char* kCurrency = "gem";
}  // namespace

// The shared pointer is read once, here: a tracker built before Sdks::gameAnalytics is set stays
// silent for its whole life.
GAAnTracker::GAAnTracker(GameAnalytics* a) : analytics(a ? a : Sdks::gameAnalytics) {}

// The helpers pass a temporary, which lives only until this call returns.
void GAAnTracker::Send(const GAEvent& event) {
    if (analytics) analytics->Add(event);
}

// The level number travels as plain text, so level 7 is reported as "7".
void GAAnTracker::Progression(GAProgressionStatus status, int level) {
    Send(GAProgressionEvent{status, std::to_string(level)});
}

void GAAnTracker::Ad(GAAdAction action, GAAdType type, const std::string& place) {
    Send(GAAdEvent{action, type, kAdSdk, place});
}

// The direction lies in the flow, not in the sign: spending 100 gems is a Sink of 100. As a float
// the amount is exact up to 16,777,216.
void GAAnTracker::Resource(GAResourceFlowType flow, int amount, const std::string& itemType,
                           const std::string& itemId) {
    Send(GAResourceEvent{flow, kCurrency, static_cast<float>(amount), itemType, itemId});
}

void GAAnTracker::Initialize() {
    if (analytics) analytics->Initialize();
}

void GAAnTracker::TrackLevelComplete(int level) { Progression(GAProgressionStatus::Complete, level); }
void GAAnTracker::TrackLevelFailed(int level) { Progression(GAProgressionStatus::Fail, level); }
void GAAnTracker::TrackLevelStarted(int level) { Progression(GAProgressionStatus::Start, level); }
void GAAnTracker::TutorialFinished() {}
void GAAnTracker::TrackAdOffer(const std::string&) {}
void GAAnTracker::TrackAdStart(const std::string&) {}

// A video watched to its end counts twice, as a show and then as a reward; a skipped one sends the
// show alone. Shows therefore cover both outcomes, and rewards only the completed ones.
void GAAnTracker::TrackAdCompleted(const std::string& place) {
    Ad(GAAdAction::Show, GAAdType::RewardedVideo, place);
    Ad(GAAdAction::RewardReceived, GAAdType::RewardedVideo, place);
}

void GAAnTracker::TrackAdSkipped(const std::string& place) { Ad(GAAdAction::Show, GAAdType::RewardedVideo, place); }

void GAAnTracker::TrackAdFailed(const std::string& place) { engine::Log::Info("Analytics: TrackAdFailed " + place); }

void GAAnTracker::TrackAdFailedToShow(AdType type, const std::string& place) {
    // Stays Undefined for a value outside the three cases, so the failure is still reported.
    GAAdType gaType = GAAdType::Undefined;
    switch (type) {
        case AdType::RewardedVideo: gaType = GAAdType::RewardedVideo; break;
        case AdType::Interstitial: gaType = GAAdType::Interstitial; break;
        case AdType::Banner: gaType = GAAdType::Banner; break;
    }
    Ad(GAAdAction::FailedShow, gaType, place);
}

void GAAnTracker::TrackRandomSkinUnlocked(const std::string& skinId, int cost) {
    Resource(GAResourceFlowType::Sink, cost, "skin", skinId);
}

void GAAnTracker::TrackGemAdWatched(int reward) { Resource(GAResourceFlowType::Source, reward, "ad", "gem_ad"); }

void GAAnTracker::TrackQuestClaimed(const std::string& questId, int reward) {
    Resource(GAResourceFlowType::Source, reward, "quest", questId);
}

}  // namespace Vantor
