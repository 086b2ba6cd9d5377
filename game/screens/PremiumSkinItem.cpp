/*
 * Runs one shop row that offers a skin for watched videos. Awake passes the button's and the
 * item's clicks on as the row's own events, with the row as argument, so a listener knows which
 * one was pressed. Set fills in the contents and SetMode picks the locked or unlocked look. While
 * the row is locked, Update keeps the button and its captions in step with VideoReady.
 */
#include "game/screens/PremiumSkinItem.h"

#include "game/screens/VideoOffer.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBump.h"
#include "game/services/AdManager.h"

namespace Vantor {

using Mode = SkinItemController::Mode;

// The button and the item sit under the row and go with it, so the bindings are never undone.
void PremiumSkinItem::Awake() {
    if (button)
        button->Click.Subscribe(this, "UnlockButtonClick", [this] {
            if (!UnlockButtonClick.Empty()) UnlockButtonClick.Invoke(this);
        });
    if (skinItem)
        skinItem->ClickAction.Subscribe(this, "SkinItemClick", [this](SkinItemController*) {
            if (!SkinItemClick.Empty()) SkinItemClick.Invoke(this);
        });
}

std::string PremiumSkinItem::CounterText(int actualCount, int totalCount) {
    return "WATCH " + std::to_string(actualCount) + "/" + std::to_string(totalCount);
}

void PremiumSkinItem::Set(const std::string& id, const std::string& desc, const std::string& icon, int actualCount,
                          int totalCount) {
    // Contents only: the mode stays as it was, and a row changes between locked and unlocked
    // through SetMode alone.
    Id = id;
    if (skinItem) skinItem->Set(id, desc, icon);
    if (counterTF) counterTF->text = CounterText(actualCount, totalCount);
}

void PremiumSkinItem::SetMode(Mode m) {
    mode = m;
    if (skinItem) skinItem->SetMode(m);
    bool locked = m == Mode::Locked;
    if (unlockedTF) unlockedTF->SetEnabled(!locked);
    if (button) button->node().SetActive(locked);
    if (unlockNowTF) unlockNowTF->SetEnabled(locked);
    // Has to come last: it overrides the caption state set just above, so a locked row shows the
    // unlock caption only while a video is ready.
    if (locked) ShowVideoReadiness();
}

// Polled every frame: a video that finishes loading makes the button usable at once.
void PremiumSkinItem::Update() {
    if (mode == Mode::Locked) ShowVideoReadiness();
}

void PremiumSkinItem::ShowVideoReadiness() {
    bool ready = VideoReady();
    if (button) button->interactable = ready;
    if (unlockNowTF) unlockNowTF->SetEnabled(ready);
    if (loadingAdTF) loadingAdTF->SetEnabled(!ready);
}

void PremiumSkinItem::PlayCounterBumpEffect() {
    if (counterBumpEffect) counterBumpEffect->Play();
}

}  // namespace Vantor
