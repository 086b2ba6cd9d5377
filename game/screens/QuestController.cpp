/*
 * Keeps the quest panel's rows in step with the profile's quest slots. Both vectors are indexed by
 * slot, and events from the hub either update a row at once or mark its slot for the next Update.
 * A claimed row holds its slot while it pays out: PlayingAnim keeps redraws away until
 * finishCollect destroys the row and lets the slot's next quest in. Presses go to the quest
 * manager, and the row reacts only to the claim event.
 */
#include "game/screens/QuestController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/progression/QuestManager.h"
#include "game/screens/QuestItem.h"

namespace Vantor::Quests {

namespace {

const QuestDefinition* Definition(const std::string& questId) {
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->Quests[questId] : nullptr;
}

}  // namespace

void QuestController::Awake() {
    // Sized for the profile too: a profile saved with more slots than the settings now give
    // keeps them all (slots are never cut), and each needs its place.
    int slots = GameSettings::Instance() ? GameSettings::Instance()->Quests.MaxConcurrentQuests : 0;
    // With 3 slots in the settings and 4 quests in the profile, 4 places are made. The vectors are
    // not resized later, so a slot index stays valid for the panel's life.
    if (Player::Instance) slots = std::max(slots, Player::Instance->GetQuestCount());
    questItems.assign(slots, nullptr);
    questSlots.assign(slots, QuestSlot{});
    if (VantorEvents* hub = VantorEvents::Instance) {
        hub->QuestUpdated.Subscribe(this, &QuestController::HandleQuestUpdated);
        hub->QuestClaimed.Subscribe(this, &QuestController::HandleQuestClaimed);
        hub->QuestAdded.Subscribe(this, &QuestController::HandleQuestAdded);
    }
    // Comes after the sizing, since Refresh draws no further than questItems reaches.
    Refresh();
}

void QuestController::OnDestroy() {
    if (VantorEvents* hub = VantorEvents::Instance) {
        hub->QuestUpdated.Unsubscribe(this, &QuestController::HandleQuestUpdated);
        hub->QuestClaimed.Unsubscribe(this, &QuestController::HandleQuestClaimed);
        hub->QuestAdded.Unsubscribe(this, &QuestController::HandleQuestAdded);
    }
}

void QuestController::Update() {
    Player* p = Player::Instance;
    if (!p) return;
    for (size_t i = 0; i < questSlots.size(); ++i) {
        QuestSlot& slot = questSlots[i];
        // A slot that is paying out keeps its mark and is looked at again each frame until the row
        // is gone.
        if (!slot.NeedsRefresh || slot.PlayingAnim) continue;
        slot.NeedsRefresh = false;
        if (const QuestState* q = p->GetQuest(static_cast<int>(i))) Refresh(q->QuestId);
    }
}

QuestItem* QuestController::makeRow(int index) {
    if (!questItemTemplate) return nullptr;
    std::unique_ptr<engine::Node> made = questItemTemplate();
    if (!made || !made->GetComponent<QuestItem>()) {
        engine::Log::Error("QuestController - the row template has no QuestItem");
        return nullptr;
    }
    made->name = "QuestItem" + std::to_string(index);
    // Added to the template's own offset: with a pitch of 100, slot 2 sits 200 pixels below slot
    // 0.
    if (auto* rect = made->GetComponent<engine::UiRect>()) rect->offset.y += index * rowPitch;
    // Scripts press a row by its slot: "QuestButton0" is the first.
    engine::Node* row = node().AddChild(std::move(made));
    auto* item = row->GetComponent<QuestItem>();
    if (item->button) item->button->node().name = "QuestButton" + std::to_string(index);
    item->ClickAction.Subscribe(this, &QuestController::HandleQuestClicked);
    // Asked only after the row has its parent, because activity depends on the whole chain above.
    // In a hidden panel the row skips the animation and simply stands there at full size.
    if (row->ActiveInHierarchy()) StartRoutine(item->PlayShowAnimation(nullptr));
    return item;
}

void QuestController::Refresh(const std::string& questId) {
    Player* p = Player::Instance;
    if (!p) return;
    // Bounded by both sizes: the profile may hold fewer quests than there are slots, or have
    // gained more since Awake.
    int count = std::min(p->GetQuestCount(), static_cast<int>(questItems.size()));
    for (int i = 0; i < count; ++i) {
        const QuestState* quest = p->GetQuest(i);
        if (!quest || (!questId.empty() && questId != quest->QuestId)) continue;
        // A paying-out row keeps its old quest until it is gone; the slot's new row follows it.
        if (questSlots[i].PlayingAnim) continue;
        const QuestDefinition* def = Definition(quest->QuestId);
        // A quest the settings do not define gets no row.
        if (!def) continue;
        if (!questItems[i]) questItems[i] = makeRow(i);
        if (QuestItem* item = questItems[i])
            item->Init(quest->QuestId, def->Description, quest->Counter, def->Value, def->Reward,
                       def->Type == QuestType::WatchVideoForGems);
    }
}

int QuestController::findRow(const std::string& questId) const {
    for (size_t i = 0; i < questItems.size(); ++i)
        if (questItems[i] && questItems[i]->QuestId == questId) return static_cast<int>(i);
    return -1;
}

void QuestController::HandleQuestAdded(std::string, int index) {
    // Only marked here: the slot may still be showing the claimed quest's row, and Update waits
    // for that to finish.
    if (index >= 0 && index < static_cast<int>(questSlots.size())) questSlots[index].NeedsRefresh = true;
}

void QuestController::HandleQuestUpdated(std::string questId) {
    int at = findRow(questId);
    if (at < 0) {
        // The quest may have no row yet, so a full redraw gets one chance to make it before the
        // second search.
        Refresh();
        at = findRow(questId);
    }
    Player* p = Player::Instance;
    const QuestState* quest = p ? p->GetQuest(questId) : nullptr;
    const QuestDefinition* def = Definition(questId);
    if (at < 0 || !quest || !def) return;
    questItems[at]->UpdateCounter(quest->Counter, def->Value);
}

void QuestController::HandleQuestClaimed(std::string questId) {
    int at = findRow(questId);
    if (at < 0) return;
    QuestItem* item = questItems[at];
    // Set before anything else can redraw the slot, or Refresh would fill the old row with the
    // next quest in the middle of its payout.
    questSlots[at].PlayingAnim = true;
    // The callback may run after the panel is destroyed, so it holds a checked reference instead
    // of this.
    engine::Ref<QuestController> self(this);
    auto done = [self, at] {
        if (QuestController* c = self.Get()) c->finishCollect(at);
    };
    if (node().ActiveInHierarchy()) {
        // Runs on the panel, not on the row, because its last step destroys the row.
        StartRoutine(item->PlayCollectAnimation(done));
    } else {
        if (item->cg) item->cg->interactable = false;
        // A hidden panel plays nothing, so the slot is freed at once.
        done();
    }
}

void QuestController::finishCollect(int index) {
    if (QuestItem* item = questItems[index]) world().Destroy(&item->node());
    // The pointer and the flag are both cleared before Refresh: a leftover pointer would be reused
    // after its row was destroyed, and a leftover flag would make Refresh skip the slot.
    questItems[index] = nullptr;
    questSlots[index].PlayingAnim = false;
    Refresh();
}

void QuestController::HandleQuestClicked(QuestItem* questItem) {
    if (questItem && QuestManager::Instance) QuestManager::Instance->ClaimQuest(questItem->QuestId);
}

}  // namespace Vantor::Quests
