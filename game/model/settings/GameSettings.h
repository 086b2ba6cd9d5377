#pragma once
#include <memory>
#include <string>

#include "game/model/settings/AdSettings.h"
#include "game/model/settings/LevelSettings.h"
#include "game/model/settings/QuestSettings.h"
#include "game/model/settings/SkinSettings.h"
#include "game/model/settings/VisualSettings.h"

namespace Vantor {

// The root settings asset, "Settings/GameSettings".
struct GameSettings {
    int MenuShownInLevel = 1;
    int AdRewardMultiplier = 3;
    int RewardForKilledEnemy = 10;
    int RewardForSavedHostage = 20;
    float ReviveButtonDuration = 5.0f;
    float AfterReviveImmortalityDuration = 2.0f;
    VisualSettings Visual;
    LevelSettings Levels;
    SkinSettings Skins;
    QuestSettings Quests;
    AdSettings Ads;
    std::string VantorTemplate;
    std::string EnemyTemplate;
    std::string HostageTemplate;
    std::string KeyTemplate;

    // Loads on first use (and again while still empty); null when the asset is not a GameSettings.
    // A malformed asset throws engine::AssetError naming the file and field.
    static const GameSettings* Instance();
    static void Reset();
};

// Guard types by resource path ("Settings/Enemies/Guard"), loaded once and shared.
std::shared_ptr<const EnemySettings> LoadEnemySettings(const std::string& resourcePath);

}  // namespace Vantor
