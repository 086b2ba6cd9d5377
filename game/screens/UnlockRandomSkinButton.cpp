/*
 * Keeps the draw button in step with the player's gems and the next price. Refresh writes the
 * final state at once, while AddMoney first counts a gain up on the label and then calls Refresh.
 * Money and unlock events from the hub lead to one or the other, and a price of -1 means no draw
 * is left.
 */
#include "game/screens/UnlockRandomSkinButton.h"

#include <functional>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/model/MainUtils.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"

namespace Vantor {

void UnlockRandomSkinButton::Awake() {
    if (VantorEvents* events = VantorEvents::Instance) {
        hub = events;
        events->MoneyChanged.Subscribe(this, &UnlockRandomSkinButton::HandleMoneyChanged);
        events->SkinUnlocked.Subscribe(this, &UnlockRandomSkinButton::HandleSkinUnlocked);
    }
    Refresh();
}

void UnlockRandomSkinButton::OnDestroy() {
    if (VantorEvents* events = hub.Get()) {
        events->MoneyChanged.Unsubscribe(this, &UnlockRandomSkinButton::HandleMoneyChanged);
        events->SkinUnlocked.Unsubscribe(this, &UnlockRandomSkinButton::HandleSkinUnlocked);
    }
}

void UnlockRandomSkinButton::Refresh() {
    Player* p = Player::Instance;
    if (!p) return;
    int price = p->GetRegularSkinUnlockCost();
    // Handled first, because -1 is a marker and must not appear on the label as a price.
    if (price == -1) {
        if (button) button->interactable = false;
        if (gemCounterTF) gemCounterTF->node().SetActive(false);
        if (buttonTF) buttonTF->text = "ALL UNLOCKED";
        return;
    }
    if (gemCounterTF) gemCounterTF->text = std::to_string(p->Money) + "/" + std::to_string(price);
    if (button) button->interactable = p->CanUnlockRegularSkin();
}

void UnlockRandomSkinButton::HandleMoneyChanged(int amount, int total, std::string) {
    // Only a gain on a visible button is counted up; a payment, or a change while hidden, is
    // written at once.
    if (amount > 0 && node().ActiveInHierarchy())
        StartRoutine(AddMoney(amount, total));
    else
        Refresh();
}

void UnlockRandomSkinButton::HandleSkinUnlocked(std::string, std::string) { Refresh(); }

engine::Routine UnlockRandomSkinButton::AddMoney(int amount, int total) {
    // The price is read once, so the part after the slash stays the same for the whole count.
    int needs = Player::Instance ? Player::Instance->GetRegularSkinUnlockCost() : -1;
    if (needs == -1) {
        Refresh();
        co_return;
    }
    engine::Label* label = gemCounterTF;
    std::string suffix = "/" + std::to_string(needs);
    // Built apart from the co_await: temporaries inside an awaited expression are not safe here.
    std::function<void(float)> show = [label, suffix](float v) {
        // The fraction is cut off, so the label shows whole gems: 134.7 reads as 134.
        if (label) label->text = std::to_string(static_cast<int>(v)) + suffix;
    };
    // The start is worked back from the event: a total of 150 after a gain of 30 counts from 120
    // to 150.
    engine::Routine count =
        MainUtils::Iterate(static_cast<float>(total - amount), static_cast<float>(total), kCountTime, std::move(show));
    engine::RoutineHandle counting = StartRoutine(std::move(count));
    co_await engine::Wait(counting);
    // The count changes only the label, so whether the button can be pressed is settled here,
    // after the last step.
    Refresh();
}

}  // namespace Vantor
