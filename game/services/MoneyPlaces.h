#pragma once

namespace Vantor {

// Tags of every change of the gem balance.
struct MoneyPlaces {
    static constexpr const char* GemAdButton = "GemAdButton";
    static constexpr const char* ChestScreen = "ChestScreen";
    static constexpr const char* LevelFinishedScreen = "LevelFinishedScreen";
    static constexpr const char* SkinUnlock = "SkinUnlock";
    static constexpr const char* QuestClaim = "QuestClaim";
};

}  // namespace Vantor
