/*
 * Open resets the room and stores the callback, and clicks drive the rest. A slot click spends a
 * key and refreshes the key icons, and when none remain the close button appears. Its click starts
 * the collect routine, which waits for the slots' animations before Close fades the room and calls
 * the stored callback.
 */
#include "game/screens/ChestController.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/effects/ITweenCgAlpha.h"
#include "game/model/Player.h"
#include "game/screens/PrizeSlotController.h"

namespace Vantor {

void ChestController::Awake() {
    if (!cg) cg = node().GetComponent<engine::CanvasGroup>();
    Init();
    if (closeButton)
        if (auto* b = closeButton->GetComponent<engine::Button>())
            b->Click.Subscribe(this, "HandleCloseButton", [this] { HandleCloseButton(); });
    node().SetActive(false);
}

void ChestController::Init() {
    // Both Awake and Open call this, in either order. Subscribing twice would make one tap spend
    // two keys.
    if (initialized) return;
    node().GetComponentsInChildren(prizeItems, true);
    for (PrizeSlotController* slot : prizeItems) slot->ClickedAction.Subscribe(this, &ChestController::HandlePrizeItemClicked);
    initialized = true;
}

void ChestController::Open(std::function<void()> onCloseCallback) {
    Init();
    node().SetActive(true);
    if (closeButton) closeButton->SetActive(false);
    for (PrizeSlotController* slot : prizeItems) slot->SetClosed();
    onClose = std::move(onCloseCallback);
    if (cgTween) cgTween->TweenTo(0, 1, 0.2f);
    if (cg) cg->interactable = true;
    UpdateKeys();
}

void ChestController::UpdateKeys() {
    int held = Player::Instance ? Player::Instance->Keys : 0;
    // With 2 keys held, icons 0 and 1 show and the rest are hidden.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) keys[i]->SetActive(static_cast<int>(i) < held);
}

void ChestController::HandlePrizeItemClicked(PrizeSlotController* prizeItem) {
    // The key is spent first, as its result is what the slot opens with; the icons and the check
    // for 0 below then see the reduced count.
    prizeItem->Open(Player::Instance->UseChestKey());
    UpdateKeys();
    if (Player::Instance->Keys != 0) return;
    if (closeButton) closeButton->SetActive(true);
    for (PrizeSlotController* slot : prizeItems) slot->SetToAllOpenState();
}

void ChestController::HandleCloseButton() {
    // One close per room: a second tap during the count-down would hand back twice.
    if (closeButton)
        if (auto* b = closeButton->GetComponent<engine::Button>()) b->interactable = false;
    StartRoutine(CollectEffect(1.2f));
}

engine::Routine ChestController::CollectEffect(float time) {
    // Inactive slots are skipped, and the others animate side by side for the same time that this
    // routine waits.
    for (PrizeSlotController* slot : prizeItems)
        if (slot->node().ActiveInHierarchy()) slot->StartRoutine(slot->PlayCollectAnimation(time));
    co_await engine::WaitSeconds{time};
    Close();
}

void ChestController::Close() {
    engine::Node* room = &node();
    if (cgTween)
        cgTween->TweenTo(1, 0, 0.2f, [room] { room->SetActive(false); });
    else
        room->SetActive(false);
    if (cg) cg->interactable = false;
    // Handed back at once, not after the fade: the win screen times the reload from here.
    auto callback = onClose;
    // Calls a copy, so a callback that assigns onClose again, for instance through Open, does not
    // destroy the function while it runs.
    if (callback) callback();
}

}  // namespace Vantor
