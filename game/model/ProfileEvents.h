#pragma once
#include <string>

#include "game/model/LevelResult.h"

namespace Vantor {

// What the profile announces when its rules change it. The game's profile component passes these
// on to the event hub and analytics; a test records them.
class ProfileEvents {
public:
    virtual ~ProfileEvents() = default;
    virtual void OnMoneyChanged(int amount, int total, const std::string& place) = 0;
    virtual void OnKeysChanged(int keys) = 0;
    virtual void OnLevelFinished(const LevelResult& result) = 0;
    virtual void OnSkinUnlocked(const std::string& skinId, const std::string& kind) = 0;
    virtual void OnActiveSkinChanged(const std::string& skinId) = 0;
    virtual void OnPremiumSkinChangedCounter(const std::string& skinId, int counter, int cost) = 0;
    // Reports for analytics.
    virtual void OnGemAdWatched(int reward) = 0;
    virtual void OnRandomSkinUnlocked(const std::string& skinId, int cost) = 0;
};

}  // namespace Vantor
