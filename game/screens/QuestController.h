#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/screens/QuestSlot.h"

namespace engine {
class Node;
}

namespace Vantor::Quests {

class QuestItem;

// The quest panel: one row per filled quest slot, drawn from the profile and kept up to date
// from the quest events of the hub. Rows sit at their slot's place, so a slot keeps its row's
// position whatever the other slots hold.
class QuestController : public engine::Component {
public:
    // Makes one row: a detached interface node carrying a QuestItem.
    std::function<std::unique_ptr<engine::Node>()> questItemTemplate;
    float rowPitch = 100.0f;  // pixels from one slot's row to the next, downwards

    std::vector<QuestItem*> questItems;  // per slot; null where the slot has no row
    std::vector<QuestSlot> questSlots;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Every filled slot when questId is empty, otherwise only the slot holding that quest.
    void Refresh(const std::string& questId = "");
    void HandleQuestAdded(std::string questId, int index);
    void HandleQuestUpdated(std::string questId);
    void HandleQuestClaimed(std::string questId);
    void HandleQuestClicked(QuestItem* questItem);

private:
    int findRow(const std::string& questId) const;
    QuestItem* makeRow(int index);
    void finishCollect(int index);
};

}  // namespace Vantor::Quests
