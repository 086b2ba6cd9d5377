// The profile: level progress, level rewards and the gem video.
#include "game/model/PlayerProfile.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "game/services/MoneyPlaces.h"

namespace Vantor {

using engine::Log;

namespace {

std::string BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

// ---- level progress and rewards ----

int PlayerProfile::GetRewardForFinishedLevel(const LevelResult& levelResult, bool mulipliedByAds) const {
    // With 10 per kill and 20 per hostage, 5 kills and 2 rescues give 90, and an ad multiplier of
    // 3 makes it 270. Killed hostages take nothing off.
    int reward = levelResult.KilledEnemies * gameSettings->RewardForKilledEnemy +
                 levelResult.SavedHostages * gameSettings->RewardForSavedHostage;
    return mulipliedByAds ? reward * gameSettings->AdRewardMultiplier : reward;
}

// Gems and keys are added before Level moves on, and the sink hears last, so its listeners already
// see the new totals and the next level. The result they receive still carries its own level
// number. AddMoney and AddKeys save too, but before the increment, so the final Save is what
// stores the new Level.
void PlayerProfile::FinishLevel(const LevelResult& levelResult, bool mulipliedByAds) {
    Log::Info("Player - Finish level:" + std::to_string(levelResult.Level) + " keys:" +
              std::to_string(levelResult.CollectedKeys) + " multiplied " + BoolText(mulipliedByAds));
    AddMoney(GetRewardForFinishedLevel(levelResult, mulipliedByAds), MoneyPlaces::LevelFinishedScreen);
    AddKeys(levelResult.CollectedKeys);
    Level += 1;
    if (sink) sink->OnLevelFinished(levelResult);
    Save();
}

int PlayerProfile::GetAbsoluteLevel() const {
    // Level 4 at Prestige 2 with 30 levels gives 64. The product is widened first, so it cannot
    // overflow int before the sum is clamped.
    return SaturatingAdd(Level, static_cast<long long>(Prestige) * levels().GetLevelsCount());
}

void PlayerProfile::DoPrestige() {
    Level = 0;
    Keys = 0;
    Prestige = SaturatingAdd(Prestige, 1);
    Save();
}

// ---- rewarded videos ----

int PlayerProfile::GetRewardForWatchedAd() const {
    const AdSettings& ads = gameSettings->Ads;
    float share = static_cast<float>(GetRegularSkinUnlockCost()) / 100.0f *
                  static_cast<float>(ads.WatchAdPertentageFromUpgradeCost);
    // A cost of 500 at 40 percent gives 200, which a maximum of 150 cuts to 150. When no price is
    // left the cost is -1, and at 40 percent the share of -0.4 truncates to 0, which
    // AdWatchedSuccesfully refuses to pay.
    return std::min(ads.WatchAdRewardMax, static_cast<int>(std::trunc(share)));
}

void PlayerProfile::AdWatchedSuccesfully() {
    int reward = GetRewardForWatchedAd();
    // Nothing to pay once every regular skin is bought (or less than nothing): no gems, no report.
    if (reward <= 0) {
        Log::Warning("Player - the gem video pays " + std::to_string(reward) + " now, nothing paid");
        return;
    }
    AddMoney(reward, MoneyPlaces::GemAdButton);
    if (sink) sink->OnGemAdWatched(reward);
}

}  // namespace Vantor
