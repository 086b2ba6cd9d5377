#pragma once
#include <string>

namespace Vantor {

enum class AdType : int { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

enum class AdStatus : int {
    Finished = 0,  // watched far enough to earn the reward
    Skipped = 1,   // closed without earning it
    Failed = 2,    // not shown
};

// What a video request ends with; Error carries the back end's description of a failure.
struct AdResult {
    AdStatus Status = AdStatus::Failed;
    std::string Error;
    AdResult(AdStatus status, std::string error) : Status(status), Error(std::move(error)) {}
};

// Where a video was asked for; each value is its own name.
struct AdPlaces {
    static constexpr const char* RewardScreen = "RewardScreen";
    static constexpr const char* ReviveButton = "ReviveButton";
    static constexpr const char* Quest = "Quest";
    static constexpr const char* PremiumSkin = "PremiumSkin";
    static constexpr const char* AdButton = "AdButton";
    static constexpr const char* ReplayButton = "ReplayButton";
};

}  // namespace Vantor
