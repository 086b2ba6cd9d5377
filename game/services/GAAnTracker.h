/*
 * Declares the analytics sink that maps the game's reports to typed game-analytics events. The
 * public overrides choose what is reported; the private helpers build the event and pass it on
 * through one shared exit.
 */
#pragma once
#include "game/services/AnTrackerImplementation.h"
#include "sdk/analytics/GameAnalytics.h"

namespace Vantor {

// Reports as progression, ad and resource events of the game-analytics service.
class GAAnTracker : public AnTrackerImplementation {
public:
    explicit GAAnTracker(sdk::GameAnalytics* analytics = nullptr);  // null: Sdks::gameAnalytics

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
    // The single way out for events, and the place where a missing service is handled.
    void Send(const sdk::GAEvent& event);
    void Progression(sdk::GAProgressionStatus status, int level);
    void Ad(sdk::GAAdAction action, sdk::GAAdType type, const std::string& place);
    // Gems gained or spent: itemType is the broad reason, such as "quest", and itemId the
    // particular one.
    void Resource(sdk::GAResourceFlowType flow, int amount, const std::string& itemType, const std::string& itemId);

    // Not owned; null means that events are dropped.
    sdk::GameAnalytics* analytics;
};

}  // namespace Vantor
