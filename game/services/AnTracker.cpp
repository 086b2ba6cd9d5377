/*
 * Repeats each analytics report to a list of back ends. The report methods share one shape: write
 * a log line, then call the matching method on each sink through ForEach, so the log shows a
 * report even when the list is empty. Nothing is queued: a sink added later misses the earlier
 * reports.
 */
#include "game/services/AnTracker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Vantor {

using engine::Log;

void AnTracker::Awake() {
    Instance = this;
    world().DontDestroyOnLoad(&node());
}

void AnTracker::Start() {
    // Sinks have to be in the list by now, as this is the one place that initialises them.
    ForEach([](auto& t) { t.Initialize(); });
}

void AnTracker::OnDestroy() {
    // Leaves the pointer alone if another tracker has taken over in the meantime.
    if (Instance == this) Instance = nullptr;
}

void AnTracker::TrackLevelComplete(int level) {
    Log::Info("Analytics: TrackLevelComplete " + std::to_string(level));
    // Capturing by reference is enough, because ForEach makes its calls before it returns. The
    // level goes out as given, without the +1 used for display.
    ForEach([&](auto& t) { t.TrackLevelComplete(level); });
}

void AnTracker::TrackLevelFailed(int level) {
    Log::Info("Analytics: TrackLevelFailed " + std::to_string(level));
    ForEach([&](auto& t) { t.TrackLevelFailed(level); });
}

void AnTracker::TrackLevelStarted(int level) {
    Log::Info("Analytics: TrackLevelStarted " + std::to_string(level));
    ForEach([&](auto& t) { t.TrackLevelStarted(level); });
}

void AnTracker::TutorialFinished() {
    Log::Info("Analytics: TutorialFinished");
    ForEach([](auto& t) { t.TutorialFinished(); });
}

void AnTracker::TrackAdOffer(const std::string& place) {
    Log::Info("Analytics: TrackAdOffer " + place);
    ForEach([&](auto& t) { t.TrackAdOffer(place); });
}

void AnTracker::TrackAdStart(const std::string& place) {
    Log::Info("Analytics: TrackAdStart " + place);
    ForEach([&](auto& t) { t.TrackAdStart(place); });
}

void AnTracker::TrackAdCompleted(const std::string& place) {
    Log::Info("Analytics: TrackAdCompleted " + place);
    ForEach([&](auto& t) { t.TrackAdCompleted(place); });
}

void AnTracker::TrackAdSkipped(const std::string& place) {
    Log::Info("Analytics: TrackAdSkipped " + place);
    ForEach([&](auto& t) { t.TrackAdSkipped(place); });
}

void AnTracker::TrackAdFailed(const std::string& place) {
    // Failed is kept apart from skipped: AdManager picks the method from the result's status.
    Log::Info("Analytics: TrackAdFailed " + place);
    ForEach([&](auto& t) { t.TrackAdFailed(place); });
}

void AnTracker::TrackRandomSkinUnlocked(const std::string& skinId, int cost) {
    // Both the skin and its cost are logged, in the order in which the sinks receive them.
    Log::Info("Analytics: TrackRandomSkinUnlocked " + skinId + " " + std::to_string(cost));
    ForEach([&](auto& t) { t.TrackRandomSkinUnlocked(skinId, cost); });
}

void AnTracker::TrackGemAdWatched(int reward) {
    Log::Info("Analytics: TrackGemAdWatched " + std::to_string(reward));
    ForEach([&](auto& t) { t.TrackGemAdWatched(reward); });
}

void AnTracker::TrackQuestClaimed(const std::string& questId, int reward) {
    // The log line has only the reward; questId goes to the sinks alone.
    Log::Info("Analytics: TrackQuestClaimed " + std::to_string(reward));
    ForEach([&](auto& t) { t.TrackQuestClaimed(questId, reward); });
}

}  // namespace Vantor
