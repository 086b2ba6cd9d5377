/*
 * Keeps the menu's shop button in step with the profile through two events. Money changes end in
 * Refresh, directly or step by step through MoneyAdded, and skin changes end in UpdateActiveSkin.
 * lastHas holds the amount last shown, which is where the next count starts.
 */
#include "game/screens/UpgradeButton.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/model/MainUtils.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"

namespace Vantor {

// The pulse must be on the node before this component, or its own Awake switches it off again.
void UpgradeButton::Awake() {
    if (Player::Instance) Refresh(Player::Instance->Money);
    if (VantorEvents* events = VantorEvents::Instance) {
        // Remembered so that OnDestroy leaves the same hub that was joined here, even if Instance
        // has changed by then.
        hub = events;
        events->MoneyChanged.Subscribe(this, &UpgradeButton::HandleMoneyChanged);
        events->ActiveSkinChanged.Subscribe(this, &UpgradeButton::HandleActiveSkinChanged);
    }
}

void UpgradeButton::OnDestroy() {
    if (VantorEvents* events = hub.Get()) {
        events->MoneyChanged.Unsubscribe(this, &UpgradeButton::HandleMoneyChanged);
        events->ActiveSkinChanged.Unsubscribe(this, &UpgradeButton::HandleActiveSkinChanged);
    }
}

float UpgradeButton::BarFill(int has, int price) {
    if (price <= 0) return 0.0f;
    // 120 gems of 300 fill 0.4 of the bar, and 450 of 300 stop at 1. The casts come before the
    // division because 120 / 300 in integers is 0.
    return std::clamp(static_cast<float>(has) / static_cast<float>(price), 0.0f, 1.0f);
}

void UpgradeButton::Refresh(int has) {
    Player* p = Player::Instance;
    int price = p ? p->GetRegularSkinUnlockCost() : -1;
    if (gemCounterTF) gemCounterTF->text = std::to_string(has) + (price > 0 ? "/" + std::to_string(price) : "");
    if (progressBarImg) progressBarImg->node().localScale = {BarFill(has, price), 1, 1};
    lastHas = has;
    if (p) UpdateActiveSkin(p->ActiveSkin);
    // Follows the shown amount, not the final one: in a count from 250 to 350 against a price of
    // 300, the pulse starts when the count reaches 300. The test for -1 is needed because has >=
    // -1 would hold for any balance.
    if (buttonBumpEffect) buttonBumpEffect->SetPlaying(price != -1 && has >= price);
}

void UpgradeButton::HandleMoneyChanged(int amount, int total, std::string) {
    if (amount >= 0 && node().ActiveInHierarchy())
        StartRoutine(MoneyAdded(total));
    else
        Refresh(total);
}

engine::Routine UpgradeButton::MoneyAdded(int currentHas) {
    // The count may outlast the button, so each step checks this reference before it refreshes.
    engine::Ref<UpgradeButton> self(this);
    return MainUtils::Iterate(static_cast<float>(lastHas), static_cast<float>(currentHas), kCountTime, [self](float v) {
        if (self) self->Refresh(static_cast<int>(v));
    });
}

void UpgradeButton::HandleActiveSkinChanged(std::string skinId) { UpdateActiveSkin(skinId); }

void UpgradeButton::UpdateActiveSkin(const std::string& skinId) {
    const GameSettings* settings = GameSettings::Instance();
    const SkinDefinition* skin = settings ? settings->Skins[skinId] : nullptr;
    if (!skin && settings) skin = settings->Skins[kStartingSkinId];
    if (currentSkinImage && skin) currentSkinImage->sprite = skin->Icon;
}

}  // namespace Vantor
