/*
 * Describes the quest catalogue: definitions found by string id, which is what the profile stores
 * for each slot.
 */
#pragma once
#include <string>
#include <vector>

namespace Vantor::Quests {

// The numbers are the "Type" values in the settings asset, so renumbering changes what existing
// assets mean.
enum class QuestType {
    CollectGems = 0,
    KilledEnemies = 1,
    CompleteLevels = 2,
    CompleteLevelWithNoDamage = 3,
    CompleteLevelWithoutBeingSpotted = 4,
    WatchVideoForGems = 5,
    SaveHostages = 6,
    UnlockSkin = 7,
};

struct QuestDefinition {
    std::string Id;
    QuestType Type = QuestType::KilledEnemies;
    int Value = 1;
    std::string Description;
    int Reward = 0;
    bool Disabled = false;
    int MinLevel = 0;
};

}  // namespace Vantor::Quests

namespace Vantor {

struct QuestSettings {
    int MaxConcurrentQuests = 3;
    std::vector<Quests::QuestDefinition> List;

    // A linear search in which the first of two equal ids wins. The pointer refers into List and
    // is invalid once List changes.
    const Quests::QuestDefinition* operator[](const std::string& id) const {
        for (auto& q : List)
            if (q.Id == id) return &q;
        return nullptr;
    }
};

}  // namespace Vantor
