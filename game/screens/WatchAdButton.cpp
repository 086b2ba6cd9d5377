/*
 * Offers a rewarded video and pays the profile when it was watched to the end. Update decides on
 * every frame whether the button can be pressed, while the reward text changes only at Awake and
 * when a regular skin is unlocked. HandleClick sets videoOpen and the result clears it, so one
 * press leads to at most one payment.
 */
#include "game/screens/WatchAdButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/services/AdManager.h"
#include "game/screens/VideoOffer.h"
#include "game/services/AdPlaces.h"

namespace Vantor {

void WatchAdButton::Awake() {
    if (VantorEvents::Instance) VantorEvents::Instance->SkinUnlocked.Subscribe(this, &WatchAdButton::HandleSkinUnlocked);
    if (button) button->Click.Subscribe(this, "HandleClick", [this] { HandleClick(); });
    Refresh();
}

void WatchAdButton::OnDestroy() {
    if (VantorEvents::Instance)
        VantorEvents::Instance->SkinUnlocked.Unsubscribe(this, &WatchAdButton::HandleSkinUnlocked);
    if (button) button->Click.Unsubscribe(this, "HandleClick");
}

void WatchAdButton::Refresh() {
    if (!rewardTF || !Player::Instance) return;
    rewardTF->text = std::string("+").append(std::to_string(Player::Instance->GetRewardForWatchedAd()));
}

void WatchAdButton::Update() {
    bool available = VideoReady();
    bool pays = Player::Instance && Player::Instance->GetRewardForWatchedAd() > 0;
    if (loadingTF) loadingTF->SetEnabled(pays && !available);
    // Without the videoOpen test, this would undo on the next frame the lock that HandleClick
    // sets.
    if (button) button->interactable = pays && available && !videoOpen;
}

void WatchAdButton::HandleClick() {
    // Both checks come before videoOpen is set: if it were set without a request, no result would
    // come to clear it and the button would stay locked.
    if (!AdManager::Instance || videoOpen) return;
    if (!Player::Instance || Player::Instance->GetRewardForWatchedAd() <= 0) return;
    videoOpen = true;
    if (button) button->interactable = false;
    // The result may come after this button has gone (a scene load), so it reaches the
    // profile directly.
    engine::Ref<WatchAdButton> self(this);
    AdManager::Instance->ShowAd(
        AdType::RewardedVideo,
        [self](AdResult result) {
            if (WatchAdButton* b = self.Get()) b->videoOpen = false;
            // Outside the check for the button on purpose: the gems are paid even when the button
            // is gone. A skipped or failed video pays nothing.
            if (result.Status == AdStatus::Finished && Player::Instance) Player::Instance->AdWatchedSuccesfully();
        },
        AdPlaces::AdButton);
}

// The reward follows the price of the next regular skin; premium unlocks do not change it.
void WatchAdButton::HandleSkinUnlocked(std::string, std::string type) {
    if (type == "regular") Refresh();
}

}  // namespace Vantor
