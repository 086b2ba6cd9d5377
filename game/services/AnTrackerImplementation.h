/*
 * Defines the calls a back end must answer to receive the reports that AnTracker hands on. They
 * are pure virtual, so a new report has to be implemented in each back end before it compiles.
 */
#pragma once
#include <string>

#include "game/services/AdType.h"

namespace Vantor {

// One analytics back end behind the fan-out.
class AnTrackerImplementation {
public:
    // Needed because AnTracker deletes its sinks through a pointer to this base.
    virtual ~AnTrackerImplementation() = default;
    // AnTracker calls this from its Start.
    virtual void Initialize() = 0;
    virtual void TrackLevelComplete(int level) = 0;
    virtual void TrackLevelFailed(int level) = 0;
    virtual void TrackLevelStarted(int level) = 0;
    virtual void TutorialFinished() = 0;
    virtual void TrackAdOffer(const std::string& place) = 0;
    virtual void TrackAdStart(const std::string& place) = 0;
    virtual void TrackAdCompleted(const std::string& place) = 0;
    virtual void TrackAdSkipped(const std::string& place) = 0;
    virtual void TrackAdFailed(const std::string& place) = 0;
    // Takes the ad type as well; the other ad reports give only the place.
    virtual void TrackAdFailedToShow(AdType type, const std::string& place) = 0;
    virtual void TrackRandomSkinUnlocked(const std::string& skinId, int cost) = 0;
    virtual void TrackGemAdWatched(int reward) = 0;
    virtual void TrackQuestClaimed(const std::string& questId, int reward) = 0;
};

}  // namespace Vantor
