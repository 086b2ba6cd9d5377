/*
 * Fills the premium tab from the settings and the profile and turns presses into requests. Refresh
 * makes the rows that are absent and redraws the others, so it may be called at any time and as
 * often as needed. Presses change only the profile, directly or after a finished video; the rows
 * are redrawn when the hub reports a change or the tab opens. A row is found by its node name,
 * which is the skin's id.
 */
#include "game/screens/PremiumSkinItemList.h"

#include "engine/core/Node.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/screens/PremiumSkinItem.h"
#include "game/screens/RegularSkinItemList.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlaces.h"
#include "game/services/AdResult.h"
#include "game/services/AdStatus.h"

namespace Vantor {

void PremiumSkinItemList::Awake() {
    if (VantorEvents* events = VantorEvents::Instance) {
        // Kept so that OnDestroy leaves the same hub it joined, whatever Instance holds by then.
        hub = events;
        events->SkinUnlocked.Subscribe(this, &PremiumSkinItemList::HandleSkinUnlocked);
        events->PremiumSkinChangedCounter.Subscribe(this, &PremiumSkinItemList::HandlePremiumSkinChangedCounter);
        events->ActiveSkinChanged.Subscribe(this, &PremiumSkinItemList::HandleActiveSkinChanged);
    }
    Refresh();
}

void PremiumSkinItemList::OnDestroy() {
    if (VantorEvents* events = hub.Get()) {
        events->SkinUnlocked.Unsubscribe(this, &PremiumSkinItemList::HandleSkinUnlocked);
        events->PremiumSkinChangedCounter.Unsubscribe(this, &PremiumSkinItemList::HandlePremiumSkinChangedCounter);
        events->ActiveSkinChanged.Unsubscribe(this, &PremiumSkinItemList::HandleActiveSkinChanged);
    }
}

PremiumSkinItem* PremiumSkinItemList::RowFor(const std::string& skinId) const {
    // Depends on Refresh naming each row's node after its skin; renaming a row would make the next
    // Refresh add a second one.
    engine::Node* n = skinContainer ? skinContainer->Find(skinId) : nullptr;
    return n ? n->GetComponent<PremiumSkinItem>() : nullptr;
}

void PremiumSkinItemList::Refresh() {
    const GameSettings* settings = GameSettings::Instance();
    Player* p = Player::Instance;
    if (!settings || !skinContainer) return;
    for (const SkinDefinition& skin : settings->Skins.PremiumSkins) {
        PremiumSkinItem* row = RowFor(skin.Id);
        if (!row) {
            // With no template the whole pass ends here, so later skins are not redrawn either.
            if (!premiumSkinItemTemplate) return;
            row = premiumSkinItemTemplate(*skinContainer);
            // Name and subscriptions are set only when the row is made; repeating them on each
            // redraw would stack up handlers.
            row->node().name = skin.Id;
            // A lambda because the handler's name is overloaded and a bare member pointer would
            // not say which one is meant.
            row->UnlockButtonClick.Subscribe(this, "HandleUnlockButtonClicked",
                                             [this](PremiumSkinItem* r) { HandleUnlockButtonClicked(r); });
            row->SkinItemClick.Subscribe(this, &PremiumSkinItemList::HandleSkinItemClicked);
        }
        // Without a profile the count starts from 0, as in "WATCH 0/N".
        row->Set(skin.Id, skin.Description, skin.Icon, p ? p->GetPremiumSkinCounter(skin.Id) : 0, skin.Cost);
        if (row->SkinItem()) row->SkinItem()->SetBonus(SkinBonusText(skin));
        row->SetMode(SkinModeFor(skin.Id));
    }
}

void PremiumSkinItemList::HandleUnlockButtonClicked() {
    if (Player::Instance) Player::Instance->UnlockRandomRegularSkin();
}

void PremiumSkinItemList::HandleUnlockButtonClicked(PremiumSkinItem* row) {
    if (!row || !AdManager::Instance) return;
    // Copied out of the row: the video ends much later, and the callback must not depend on the
    // row or the list still being there.
    std::string id = row->Id;
    AdManager::Instance->ShowAd(
        AdType::RewardedVideo,
        [id](const AdResult& result) {
            // Any other status, such as a video that was not watched to its end, adds nothing to
            // the counter.
            if (result.Status == AdStatus::Finished && Player::Instance) Player::Instance->IncreasePremiumSkinCounter(id);
        },
        AdPlaces::PremiumSkin);
}

void PremiumSkinItemList::HandleSkinItemClicked(PremiumSkinItem* row) {
    Player* p = Player::Instance;
    // A press on a skin still locked is ignored; videos are the button's business.
    if (p && row && p->IsSkinUnlocked(row->Id)) p->SetActiveSkin(row->Id);
}

void PremiumSkinItemList::HandleSkinUnlocked(std::string skinId, std::string type) {
    if (type != "premimum") return;
    if (node().ActiveInHierarchy()) StartRoutine(PlayUnlockAnimation(skinId));
}

void PremiumSkinItemList::HandlePremiumSkinChangedCounter(std::string skinId, int, int) {
    // Redrawn first, so the bump plays on a row that exists and already shows the new count.
    Refresh();
    if (PremiumSkinItem* row = RowFor(skinId)) row->PlayCounterBumpEffect();
}

// All rows are redrawn, because a change of skin touches both the one taken off and the one put
// on.
void PremiumSkinItemList::HandleActiveSkinChanged(std::string) { Refresh(); }

// The id is taken by value, as the routine still needs it after its waits. The item is highlighted
// 0.4 s after the redraw, and the caption then stays for 1.5 s.
engine::Routine PremiumSkinItemList::PlayUnlockAnimation(std::string skinId) {
    Refresh();
    co_await engine::WaitSeconds{kHighlightDelay};
    // Looked up only after the wait, so no row pointer is held across it.
    PremiumSkinItem* row = RowFor(skinId);
    SkinItemController* item = row ? row->SkinItem() : nullptr;
    if (!item) co_return;
    item->SetSelected(true);
    item->SetUnlockedLabelVisible(true);
    co_await engine::WaitSeconds{kCaptionTime};
    item->SetUnlockedLabelVisible(false);
}

void PremiumSkinItemList::CustomOpen() { Refresh(); }

}  // namespace Vantor
