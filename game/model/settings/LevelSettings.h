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
    bool HasLevel(int levelIndex) const { return levelIndex >= 0 && levelIndex < GetLevelsCount(); }
    // An index outside the list is logged and answered with an empty definition (no guards,
    // difficulty 1), never an exception.
    const LevelDefinition& GetLevelDefinition(int levelIndex) const;
    float GetLevelDifficultyCoeficient(int levelIndex) const { return GetLevelDefinition(levelIndex).DifficultyCoeficient; }
};

}  // namespace Vantor
