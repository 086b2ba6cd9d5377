/*
 * Declares a back end that can be put in AnTracker's list to send its reports to the engine's
 * analytics. The overrides are thin, and the private helpers build and send the events.
 */
#pragma once
#include "game/services/AnTrackerImplementation.h"
#include "sdk/analytics/EngineAnalytics.h"

namespace Vantor {

// Reports as the standard events of the engine's analytics service, without custom data.
class EngineAnTracker : public AnTrackerImplementation {
public:
    // Explicit, so a bare analytics pointer does not turn into a tracker unnoticed.
    explicit EngineAnTracker(sdk::EngineAnalytics* analytics = nullptr);  // null: Sdks::engineAnalytics

    void Initialize() override;
    void TrackLevelComplete(int level) override;
    void TrackLevelFailed(int level) override;
    void TrackLevelStarted(int level) override;
    void TutorialFinished() override;
    void TrackAdOffer(const std::string& place) override;
    void TrackAdStart(const std::string& place) override;
    void TrackAdCompleted(const std::string& place) override;
    void TrackAdSkipped(const std::string& place) override;
    void TrackAdFailed(const std::string& place) override;
    void TrackAdFailedToShow(AdType type, const std::string& place) override;
    void TrackRandomSkinUnlocked(const std::string& skinId, int cost) override;
    void TrackGemAdWatched(int reward) override;
    void TrackQuestClaimed(const std::string& questId, int reward) override;

private:
    // Events pass through here, which keeps the null check in one place.
    void Send(const sdk::StandardEvent& event);
    void Ad(sdk::AdEventType type, const std::string& place);
    // An empty itemType leaves that field of the event unset, as the gem rewards do.
    void Item(sdk::ItemEventType type, const std::string& context, int amount, const std::string& itemId,
              std::optional<std::string> itemType);

    // Not owned: it is never deleted here, may be null, and must outlive this object otherwise.
    sdk::EngineAnalytics* analytics;
};

}  // namespace Vantor
