/*
 * Turns each report into a standard event and sends it to the analytics service. The public
 * methods choose the event type, Ad and Item fill in the fields their events share, and Send is
 * the single way out. Reports of failed ads are the exception and only reach the log.
 */
#include "game/services/EngineAnTracker.h"

#include "engine/core/Log.h"
#include "game/services/Sdks.h"

namespace Vantor {

using namespace sdk;

// The service is looked up once, here: a pointer placed in Sdks after construction is not picked
// up.
EngineAnTracker::EngineAnTracker(EngineAnalytics* a) : analytics(a ? a : Sdks::engineAnalytics) {}

void EngineAnTracker::Send(const StandardEvent& event) {
    // Without a service, events are dropped silently.
    if (analytics) analytics->Send(event);
}

void EngineAnTracker::Ad(AdEventType type, const std::string& place) {
    Send(AdEvent{type, true, std::nullopt, place});
}

void EngineAnTracker::Item(ItemEventType type, const std::string& context, int amount, const std::string& itemId,
                           std::optional<std::string> itemType) {
    // The amount is converted to float, which holds whole numbers exactly up to 16,777,216.
    Send(ItemEvent{type, AcquisitionType::Soft, context, static_cast<float>(amount), itemId, std::move(itemType),
                   std::nullopt, std::nullopt});
}

// Empty because the service pointer was already set in the constructor.
void EngineAnTracker::Initialize() {}
void EngineAnTracker::TrackLevelComplete(int level) { Send(LevelEvent{LevelEventType::Complete, level}); }
void EngineAnTracker::TrackLevelFailed(int level) { Send(LevelEvent{LevelEventType::Fail, level}); }
void EngineAnTracker::TrackLevelStarted(int level) { Send(LevelEvent{LevelEventType::Start, level}); }
void EngineAnTracker::TutorialFinished() { Send(TutorialCompleteEvent{}); }
void EngineAnTracker::TrackAdOffer(const std::string& place) { Ad(AdEventType::Offer, place); }
void EngineAnTracker::TrackAdStart(const std::string& place) { Ad(AdEventType::Start, place); }
void EngineAnTracker::TrackAdCompleted(const std::string& place) { Ad(AdEventType::Complete, place); }
void EngineAnTracker::TrackAdSkipped(const std::string& place) { Ad(AdEventType::Skip, place); }

void EngineAnTracker::TrackAdFailed(const std::string& place) {
    // Goes to the log only; no event is sent.
    engine::Log::Info("Analytics: TrackAdFailed " + place);
}

void EngineAnTracker::TrackAdFailedToShow(AdType, const std::string& place) {
    engine::Log::Info("Analytics: TrackAdFailedToShow " + place);
}

void EngineAnTracker::TrackRandomSkinUnlocked(const std::string& skinId, int cost) {
    // The cost is passed as a positive number, and Spent gives the direction: a skin for 500 is
    // sent as Spent with 500.
    Item(ItemEventType::Spent, "random_skins", cost, skinId, "skin");
}

// The same context as the skin purchase, as the reports have always had it.
void EngineAnTracker::TrackGemAdWatched(int reward) {
    Item(ItemEventType::Acquired, "random_skins", reward, "gem", std::nullopt);
}

// The quest's id is ignored, so rewards from different quests differ only in their amount.
void EngineAnTracker::TrackQuestClaimed(const std::string&, int reward) {
    Item(ItemEventType::Acquired, "quests", reward, "gem", std::nullopt);
}

}  // namespace Vantor
