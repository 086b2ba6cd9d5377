#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/model/LevelResult.h"
#include "game/model/QuestState.h"
#include "game/model/settings/QuestSettings.h"

namespace Vantor {
class AdManager;
class Player;
class VantorEvents;
}  // namespace Vantor

namespace Vantor::Quests {

// Keeps every quest slot of the profile filled with a random quest (one per type), advances
// the slots from hub events and pays a quest out when it is claimed. Lives for the whole run.
class QuestManager : public engine::Component {
public:
    static inline QuestManager* Instance = nullptr;

    // Scene references; a null one means the app-wide instance, looked up when needed.
    AdManager* adManager = nullptr;
    VantorEvents* events = nullptr;
    const QuestSettings* settings = nullptr;
    Player* player = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void FillNewQuests();
    void Initialize() { FillNewQuests(); }
    void ClaimQuest(const std::string& questId);
    void UpdateQuests(QuestType questType, int amount);
    std::vector<QuestState*> GetQuestsByType(QuestType type);

    // Whether a video quest's claim is waiting for its video.
    bool IsClaimPending(const std::string& questId) const;

    void HandleMoneyChanged(int amount, int total, std::string place);
    void HandleLevelFinished(LevelResult result);
    void HandleSkinUnlocked(std::string skinId, std::string type);

private:
    Player* profile() const;
    const QuestSettings* catalogue() const;
    AdManager* ads() const;
    VantorEvents* eventHub() const;
    const QuestDefinition* definitionOf(const QuestState* quest) const;
    void dropUnknownQuests();
    void payOut(const std::string& questId, const QuestDefinition& def, bool paid);

    engine::Ref<VantorEvents> hub;  // the one subscribed to, so OnDestroy leaves the same one
    std::vector<std::string> pendingVideoClaims;
    // Quest draws come from their own stream, split off the game's seeded one without taking
    // from it: the same seed gives the same quests, and the levels' draws stay as they were.
    std::mt19937_64 questRandom;
};

}  // namespace Vantor::Quests
