#pragma once

namespace Vantor {

// Where a video was asked for; analytics group the reports by it.
struct AdPlaces {
    static constexpr const char* RewardScreen = "RewardScreen";
    static constexpr const char* ReviveButton = "ReviveButton";
    static constexpr const char* Quest = "Quest";
    static constexpr const char* PremiumSkin = "PremiumSkin";
    static constexpr const char* AdButton = "AdButton";
    static constexpr const char* ReplayButton = "ReplayButton";
};

}  // namespace Vantor
