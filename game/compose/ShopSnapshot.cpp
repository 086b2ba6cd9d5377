/*
 * Reads the live upgrade button and skin shop out of the current world into a JSON object, without
 * changing either. Each part is looked up on its own, and a missing part leaves its key out, while
 * a missing label or image inside a part gives an empty text, zero or false. The tab group decides
 * whether there is a shop at all: without it the lists are not read.
 */
#include "game/compose/ShopSnapshot.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/screens/PremiumSkinItem.h"
#include "game/screens/PremiumSkinItemList.h"
#include "game/screens/RegularSkinItemList.h"
#include "game/screens/SkinItemController.h"
#include "game/screens/SkinTab.h"
#include "game/screens/UnlockRandomSkinButton.h"
#include "game/screens/UpgradeButton.h"

namespace Vantor {

using nlohmann::json;

namespace {

// There is no default case, so a compiler that checks switches can point out a mode added later.
// The empty text is for a value outside the enum.
const char* ModeName(SkinItemController::Mode mode) {
    switch (mode) {
        case SkinItemController::Mode::Locked: return "Locked";
        case SkinItemController::Mode::Unlocked: return "Unlocked";
        case SkinItemController::Mode::Selected: return "Selected";
    }
    return "";
}

// The caption counts as shown when its node and all of that node's parents are active, so it reads
// false while the shop is closed.
json Item(const SkinItemController& item) {
    return {{"Id", item.Id},
            {"Mode", ModeName(item.GetMode())},
            {"Highlighted", item.Highlighted()},
            {"UnlockedCaption", item.unlockedTF && item.unlockedTF->node().ActiveInHierarchy()}};
}

bool Usable(const engine::Button* b) { return b && b->CanBePressed(); }

}  // namespace

json ShopSnapshot() {
    auto& world = engine::World::Current();
    json shop;
    if (auto* up = world.FindComponent<UpgradeButton>()) {
        shop["UpgradeButton"] = {
            {"GemCounter", up->gemCounterTF ? up->gemCounterTF->text : ""},
            {"ProgressBar", up->progressBarImg ? up->progressBarImg->node().localScale.x : 0.0f},
            {"Pulsing", up->buttonBumpEffect && up->buttonBumpEffect->Playing()},
            {"CurrentSkin", up->currentSkinImage ? up->currentSkinImage->sprite : ""},
            {"Shown", up->node().ActiveInHierarchy()}};
    }
    auto* tabs = world.FindComponent<SkinTabGroup>(true);
    // Without tabs the result holds the upgrade button alone, or is null if that is missing too.
    if (!tabs) return shop.is_null() ? json() : shop;
    shop["Open"] = tabs->node().ActiveInHierarchy();
    shop["Tab"] = tabs->OpenTabName();
    if (auto* unlock = world.FindComponent<UnlockRandomSkinButton>(true)) {
        // This tests the counter's own switch and not its parents', so its text is still reported
        // while the shop around it is closed.
        shop["UnlockButton"] = {
            {"GemCounter", unlock->gemCounterTF && unlock->gemCounterTF->node().ActiveSelf() ? unlock->gemCounterTF->text
                                                                                             : ""},
            {"Caption", unlock->buttonTF ? unlock->buttonTF->text : ""},
            {"Interactable", unlock->button && unlock->button->interactable},
            {"Usable", Usable(unlock->button)}};
    }
    if (auto* regular = world.FindComponent<RegularSkinItemList>(true)) {
        json items = json::array();
        for (SkinItemController* item : regular->skinItems) items.push_back(Item(*item));
        shop["RegularSkins"] = items;
        shop["RefreshLocked"] = regular->refreshLocked;
    }
    if (auto* premium = world.FindComponent<PremiumSkinItemList>(true)) {
        json rows = json::array();
        // A missing container gives an empty list, not a missing key. Children that are not
        // premium rows are skipped.
        if (premium->skinContainer)
            for (auto& child : premium->skinContainer->Children()) {
                auto* row = child->GetComponent<PremiumSkinItem>();
                if (!row) continue;
                // A row without a skin item still yields an object, holding just the three keys
                // set below.
                json r = row->SkinItem() ? Item(*row->SkinItem()) : json::object();
                r["Counter"] = row->counterTF ? row->counterTF->text : "";
                r["ButtonShown"] = row->button && row->button->node().ActiveSelf();
                r["Interactable"] = row->button && row->button->interactable;
                rows.push_back(r);
            }
        shop["PremiumSkins"] = rows;
    }
    return shop;
}

}  // namespace Vantor
