/*
 * Shows one chest room slot as closed or open and reports its presses with the slot itself as
 * argument. Open stores the prize that PlayCollectAnimation later counts down to zero, so it has
 * to come first.
 */
#include "game/screens/PrizeSlotController.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/model/MainUtils.h"

namespace Vantor {

void PrizeSlotController::Awake() {
    if (button) button->Click.Subscribe(this, "ClickedAction", [this] { ClickedAction.Invoke(this); });
}

void PrizeSlotController::SetClosed() {
    if (button) button->interactable = true;
    if (closedContainer) closedContainer->SetActive(true);
    if (openContainer) openContainer->SetActive(false);
}

void PrizeSlotController::Open(int prize) {
    if (button) button->interactable = false;
    if (prizeTF) prizeTF->text = std::to_string(prize);
    if (closedContainer) closedContainer->SetActive(false);
    if (openContainer) openContainer->SetActive(true);
    reward = prize;
}

void PrizeSlotController::SetToAllOpenState() {
    // Only stops presses and the pulse; the slot keeps the face it has, so one never opened still
    // looks closed.
    if (button) button->interactable = false;
    if (bumpEffect) bumpEffect->SetPlaying(false);
}

engine::Routine PrizeSlotController::PlayCollectAnimation(float time) {
    if (bumpEffect) bumpEffect->SetPlaying(false);
    // Waits for the count, so a caller waiting on this routine resumes when the label has run
    // down. The stored reward itself is not changed.
    co_await engine::Wait(StartRoutine(MainUtils::Iterate(static_cast<float>(reward), 0.0f, time, [this](float v) {
        // The fraction is cut off, not rounded: 12.7 shows as 12.
        if (prizeTF) prizeTF->text = std::to_string(static_cast<int>(std::trunc(v)));
    })));
}

}  // namespace Vantor
