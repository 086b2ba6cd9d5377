#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/model/settings/EnemySettings.h"
#include "game/model/settings/Material.h"

namespace Vantor {

using EnemySettingsPtr = std::shared_ptr<const EnemySettings>;

struct LevelDefinition {
    EnemySettingsPtr EnemySettings;
    std::optional<Material> ReskinableMaterial;
    float DifficultyCoeficient = 1.0f;
};

struct LevelSettings {
    int HostagesEachLevels = 0;
    int KeyEachLevels = 0;
    int KeyMinLevel = 0;
    std::vector<int> PrizeRewards;
    std::vector<LevelDefinition> Levels;

    int GetLevelsCount() const { return static_cast<int>(Levels.size()); }
    const LevelDefinition& GetLevelDefinition(int levelIndex) const { return Levels.at(levelIndex); }
    float GetLevelDifficultyCoeficient(int levelIndex) const { return Levels.at(levelIndex).DifficultyCoeficient; }
};

}  // namespace Vantor
