/*
 * Declares the component that owns the analytics sinks and offers one method per report, reachable
 * from anywhere through a static pointer.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/AnTrackerImplementation.h"

namespace Vantor {

// Fan-out of analytics reports: each report is logged with its fixed text, then handed to
// every sink in list order.
class AnTracker : public engine::Component {
public:
    // Set in Awake and cleared in OnDestroy, so it is null outside that span and callers check it
    // first.
    static inline AnTracker* Instance = nullptr;

    // Owns the sinks, which are destroyed with this component. Entries must not be null, since
    // ForEach dereferences them unchecked.
    std::vector<std::unique_ptr<AnTrackerImplementation>> trackers;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TrackLevelComplete(int level);
    void TrackLevelFailed(int level);
    void TrackLevelStarted(int level);
    void TutorialFinished();
    void TrackAdOffer(const std::string& place);
    void TrackAdStart(const std::string& place);
    void TrackAdCompleted(const std::string& place);
    void TrackAdSkipped(const std::string& place);
    void TrackAdFailed(const std::string& place);
    void TrackRandomSkinUnlocked(const std::string& skinId, int cost);
    void TrackGemAdWatched(int reward);
    void TrackQuestClaimed(const std::string& questId, int reward);

private:
    template <class F>
    void ForEach(F&& f) {
        // A sink must not add or remove trackers during a report, because that could invalidate
        // this loop.
        for (auto& t : trackers) f(*t);
    }
};

}  // namespace Vantor
