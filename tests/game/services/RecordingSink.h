/*
 * Turns each call into a line of text, prefixed with the sink's name, and appends it to a list
 * that the test shares with it. Several sinks can be given the same list, so it shows the order in
 * which they were called as well as what they got. The list is held by shared_ptr, so the test can
 * read it whatever becomes of the sinks. Nothing is filtered, and calls made before Initialize are
 * noted too.
 */
#pragma once
// An analytics sink that writes down every report it gets, as "Operation(args)".
#include <memory>
#include <string>
#include <vector>

#include "game/services/AnTrackerImplementation.h"

namespace servicestest {

class RecordingSink : public Vantor::AnTrackerImplementation {
public:
    RecordingSink(std::shared_ptr<std::vector<std::string>> calls, std::string name)
        : calls(std::move(calls)), name(std::move(name)) {}
    void Initialize() override { Add("Initialize()"); }
    void TrackLevelComplete(int l) override { Add("TrackLevelComplete(" + std::to_string(l) + ")"); }
    void TrackLevelFailed(int l) override { Add("TrackLevelFailed(" + std::to_string(l) + ")"); }
    void TrackLevelStarted(int l) override { Add("TrackLevelStarted(" + std::to_string(l) + ")"); }
    void TutorialFinished() override { Add("TutorialFinished()"); }
    void TrackAdOffer(const std::string& p) override { Add("TrackAdOffer(" + p + ")"); }
    void TrackAdStart(const std::string& p) override { Add("TrackAdStart(" + p + ")"); }
    void TrackAdCompleted(const std::string& p) override { Add("TrackAdCompleted(" + p + ")"); }
    void TrackAdSkipped(const std::string& p) override { Add("TrackAdSkipped(" + p + ")"); }
    void TrackAdFailed(const std::string& p) override { Add("TrackAdFailed(" + p + ")"); }
    // The ad type is left out of the text, so a test using this sink cannot tell one type from
    // another.
    void TrackAdFailedToShow(Vantor::AdType, const std::string& p) override { Add("TrackAdFailedToShow(" + p + ")"); }
    void TrackRandomSkinUnlocked(const std::string& id, int cost) override {
        Add("TrackRandomSkinUnlocked(" + id + "," + std::to_string(cost) + ")");
    }
    void TrackGemAdWatched(int r) override { Add("TrackGemAdWatched(" + std::to_string(r) + ")"); }
    void TrackQuestClaimed(const std::string& id, int r) override {
        Add("TrackQuestClaimed(" + id + "," + std::to_string(r) + ")");
    }

private:
    // A sink named "a" notes its start as "a:Initialize()".
    void Add(const std::string& call) { calls->push_back(name + ":" + call); }
    std::shared_ptr<std::vector<std::string>> calls;
    std::string name;
};

}  // namespace servicestest
