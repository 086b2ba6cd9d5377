/*
 * Keeps one item per regular skin in the settings and redraws them from the player's state when
 * the list wakes, its tab opens or the active skin changes. A click or a draw goes to the player,
 * and the list reacts to the hub's events rather than redrawing at the call. An unlocked regular
 * skin sets refreshLocked, which holds back redraws until the reveal's callback or the next
 * opening of the tab clears it.
 */
#include "game/screens/RegularSkinItemList.h"

#include <cmath>

#include "engine/core/Node.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/screens/RandomSkinSelectionEffect.h"
#include "game/screens/SkinItemController.h"
#include "game/screens/UnlockRandomSkinButton.h"

namespace Vantor {

using Mode = SkinItemController::Mode;

std::string SkinBonusText(const SkinDefinition& skin) {
    if (skin.Type == SkinType::Standard || skin.Value == 0) return {};
    // to_string brings its own minus sign, so only the plus is added by hand: 12.6 becomes "+13%"
    // and -5 becomes "-5%".
    long percent = std::lround(skin.Value);
    std::string text = percent > 0 ? "+" : "";
    text += std::to_string(percent);
    text += skin.Type == SkinType::Health ? "% HEALTH" : "% SPEED";
    return text;
}

Mode SkinModeFor(const std::string& id) {
    Player* p = Player::Instance;
    if (!p) return Mode::Locked;
    // Tested before the unlock state, so a worn skin shows as Selected and not merely as Unlocked.
    if (p->ActiveSkin == id) return Mode::Selected;
    return p->IsSkinUnlocked(id) ? Mode::Unlocked : Mode::Locked;
}

void RegularSkinItemList::Awake() {
    VantorEvents* hub = VantorEvents::Instance;
    // The hub is remembered so that OnDestroy leaves the one joined here, whatever Instance holds
    // by then.
    this->hub = hub;
    if (hub) {
        hub->SkinUnlocked.Subscribe(this, &RegularSkinItemList::HandleSkinUnlocked);
        hub->ActiveSkinChanged.Subscribe(this, &RegularSkinItemList::HandleActiveSkinChanged);
    }
    Refresh();
}

void RegularSkinItemList::OnDestroy() {
    VantorEvents* hub = this->hub.Get();
    if (!hub) return;
    hub->SkinUnlocked.Unsubscribe(this, &RegularSkinItemList::HandleSkinUnlocked);
    hub->ActiveSkinChanged.Unsubscribe(this, &RegularSkinItemList::HandleActiveSkinChanged);
}

void RegularSkinItemList::Refresh() {
    // A refresh asked for during the lock is dropped, not queued; the full refresh that follows
    // the release makes up for it.
    if (refreshLocked) return;
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !skinContainer) return;
    for (const SkinDefinition& skin : settings->Skins.RegularSkins) {
        SkinItemController* item = nullptr;
        // Items are matched by id and reused, so a repeated refresh neither adds a second row nor
        // subscribes to the same item's click twice.
        for (SkinItemController* i : skinItems)
            if (i->Id == skin.Id) item = i;
        if (!item) {
            if (!skinItemTemplate) return;
            item = skinItemTemplate(*skinContainer);
            item->node().name = skin.Id;
            item->ClickAction.Subscribe(this, &RegularSkinItemList::HandleSkinItemClicked);
            skinItems.push_back(item);
        }
        item->Set(skin.Id, skin.Description, skin.Icon);
        item->SetBonus(SkinBonusText(skin));
        item->SetMode(SkinModeFor(skin.Id));
    }
}

void RegularSkinItemList::HandleUnlockButtonClicked() {
    if (Player::Instance) Player::Instance->UnlockRandomRegularSkin();
}

void RegularSkinItemList::HandleSkinItemClicked(SkinItemController* item) {
    Player* p = Player::Instance;
    if (p && item && p->IsSkinUnlocked(item->Id)) p->SetActiveSkin(item->Id);
}

void RegularSkinItemList::HandleSkinUnlocked(std::string skinId, std::string type) {
    if (type != "regular") return;
    // Locked before the walk starts, because a refresh during it would show the drawn skin as
    // unlocked ahead of the highlight.
    refreshLocked = true;
    if (!randomSkinSelectionEffect || !node().ActiveInHierarchy()) return;  // released when the tab opens
    // Counted before the start, since a skin without an item ends the routine without a wait and
    // its callback takes the count down again.
    ++runningReveals;
    StartRoutine(randomSkinSelectionEffect->PlayRandomSelectAnimation(skinId, skinItems, [this] {
        --runningReveals;
        refreshLocked = false;
        Refresh();
    }));
}

void RegularSkinItemList::HandleActiveSkinChanged(std::string) { Refresh(); }

// A walk cut short by closing the tab never ends, so opening the tab releases its lock.
void RegularSkinItemList::CustomOpen() {
    // Cleared before Refresh, which would otherwise return at once and leave the old look.
    refreshLocked = false;
    runningReveals = 0;
    Refresh();
    if (unlockButton) unlockButton->Refresh();
}

}  // namespace Vantor
