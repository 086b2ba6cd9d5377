// The profile: the quest slots.
#include "game/model/PlayerProfile.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Vantor {

using engine::Log;

// ---- quest slots ----

Quests::QuestState* PlayerProfile::GetQuest(int index) {
    // A bad index and an empty slot both come back as null. A quest changed through the returned
    // pointer is not stored until something calls Save.
    if (index < 0 || index >= GetQuestCount()) return nullptr;
    auto& slot = Quests[index];
    return slot ? &*slot : nullptr;
}

// Returns the slot rather than the quest so that RemoveQuest can empty it in place. If two slots
// hold the same id, the first one wins.
QuestSlot* PlayerProfile::findQuestSlot(const std::string& questId) {
    for (auto& slot : Quests)
        if (slot && slot->QuestId == questId) return &slot;
    return nullptr;
}

Quests::QuestState* PlayerProfile::GetQuest(const std::string& questId) {
    QuestSlot* slot = findQuestSlot(questId);
    // The first dereference reaches the slot, the second its quest; findQuestSlot only returns
    // filled slots, so the second is valid.
    return slot ? &**slot : nullptr;
}

void PlayerProfile::SetQuest(QuestSlot quest, int index) {
    if (index < 0 || index >= GetQuestCount()) {
        Log::Error("Player - no quest slot " + std::to_string(index));
        return;
    }
    // Overwrites whatever the slot held, and an empty value clears it.
    Quests[index] = std::move(quest);
    Save();
}

void PlayerProfile::RemoveQuest(const std::string& questId) {
    QuestSlot* slot = findQuestSlot(questId);
    if (!slot) return;
    slot->reset();  // the slot stays, so positions never shift
    Save();
}

std::vector<Quests::QuestState*> PlayerProfile::FilterQuests(const QuestPredicate& predicate) {
    std::vector<Quests::QuestState*> out;
    for (auto& slot : Quests) {
        Quests::QuestState* q = slot ? &*slot : nullptr;
        // Empty slots are offered too, so a predicate that accepts null puts null pointers in the
        // result: for slots A, empty, B, a test for null returns one null entry.
        if (predicate(q)) out.push_back(q);
    }
    return out;
}

bool PlayerProfile::ExistQuest(const QuestPredicate& predicate) const {
    return std::any_of(Quests.begin(), Quests.end(),
                       [&](const QuestSlot& slot) { return predicate(slot ? &*slot : nullptr); });
}

}  // namespace Vantor
