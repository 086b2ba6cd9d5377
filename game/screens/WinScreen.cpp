/*
 * Shows a won level's result, then pays the reward or sends the player back to replay the level.
 * Open fills the texts and starts Opening, which reveals the rows one by one. Each button goes
 * through TakePress. A finished video either raises the reward, leaving Collect to pay it, or
 * starts a replay; Collect pays through FinishLevel, counts the gems down and leaves by way of the
 * chests or directly. videoOpen covers the wait for a video, while choiceTaken marks the final
 * choice and is not reset here.
 */
#include "game/screens/WinScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/ObjectActivator.h"
#include "game/effects/TweenedBump.h"
#include "game/model/MainUtils.h"
#include "game/model/Player.h"
#include "game/model/SceneParams.h"
#include "game/model/Scenes.h"
#include "game/screens/BackdropFade.h"
#include "game/screens/ChestController.h"
#include "game/screens/VideoOffer.h"
#include "game/services/AdPlaces.h"
#include "game/services/AdResult.h"
#include "game/services/AdStatus.h"
#include "game/services/AnTracker.h"

namespace Vantor {

namespace {

void SetActive(engine::Node* node, bool on) {
    if (node) node->SetActive(on);
}

// Goes through the node's ObjectActivator when there is one, so the activator decides how it
// disappears; otherwise the node is switched off at once.
template <class T>
void Deactivate(T* component) {
    if (!component) return;
    if (auto* activator = component->node().template GetComponent<ObjectActivator>())
        activator->Deactivate();
    else
        component->node().SetActive(false);
}

// Takes away the button together with the container around it. A missing button or parent is
// ignored.
void DeactivateParent(engine::Button* button) {
    engine::Node* parent = button ? button->node().Parent() : nullptr;
    if (!parent) return;
    if (auto* activator = parent->GetComponent<ObjectActivator>())
        activator->Deactivate();
    else
        parent->SetActive(false);
}

const char* StatusName(AdStatus status) {
    switch (status) {
        case AdStatus::Finished: return "Finished";
        case AdStatus::Skipped: return "Skipped";
        case AdStatus::Failed: return "Failed";
    }
    // Reached only by a value outside the three named ones; it is logged as a failure.
    return "Failed";
}

}  // namespace

void WinScreen::Awake() {
    // Opening switches these rows on one at a time, so they must all start hidden.
    for (engine::Node* row : {LevelGo, CompletedGo, keysGo, collectionGo, GemsGo, buttonsContainerGo}) SetActive(row, false);
    if (collectButton) collectButton->Click.Subscribe(this, "HandleCollect", [this] { HandleCollect(); });
    if (doubleCollectButton)
        doubleCollectButton->Click.Subscribe(this, "HandleDoubleCollect", [this] { HandleDoubleCollect(); });
    if (replayButton) replayButton->Click.Subscribe(this, "HandleReplay", [this] { HandleReplay(); });
}

void WinScreen::OnDestroy() {
    if (collectButton) collectButton->Click.UnsubscribeAll(this);
    if (doubleCollectButton) doubleCollectButton->Click.UnsubscribeAll(this);
    if (replayButton) replayButton->Click.UnsubscribeAll(this);
}

void WinScreen::Open(const LevelResult& result) {
    levelResult = result;
    // The plain reward, without the video's multiplier; HandleDoubleCollectResult replaces it
    // after a finished video.
    totalReward = Player::Instance->GetRewardForFinishedLevel(levelResult, false);

    // Whether a video is ready is asked once: a video that loads later does not add the offer.
    bool videoReady = VideoReady();
    if (doubleCollectButton) {
        doubleCollectButton->node().SetActive(videoReady);
        if (videoReady && doubleCollectButtonTF)
            doubleCollectButtonTF->text = "COLLECT " + std::to_string(GameSettings::Instance()->AdRewardMultiplier) + "x";
    }
    if (videoReady && AnTracker::Instance) AnTracker::Instance->TrackAdOffer(AdPlaces::RewardScreen);

    node().SetActive(true);
    // The texts below are filled in after this start and are still in time, because the first row
    // appears only after the fade and another half second.
    StartRoutine(Opening());

    if (gemsValueTF) gemsValueTF->text = std::to_string(totalReward);
    if (levelTF) levelTF->text = "LEVEL " + std::to_string(levelResult.Level + 1);
    if (hostagesSavedTF) {
        bool any = levelResult.TotalHostages > 0;
        hostagesSavedTF->node().SetActive(any);
        if (any)
            hostagesSavedTF->text = std::to_string(levelResult.SavedHostages) + "/" +
                                    std::to_string(levelResult.TotalHostages) + " hostages saved" +
                                    (levelResult.KilledHostages > 0
                                         ? ", " + std::to_string(levelResult.KilledHostages) + " lost"
                                         : std::string());
    }
    if (keysCollectedTF) {
        bool any = levelResult.TotalKeys > 0;
        keysCollectedTF->node().SetActive(any);
        if (any)
            keysCollectedTF->text = std::to_string(levelResult.CollectedKeys) + "/" +
                                    std::to_string(levelResult.TotalKeys) + " keys collected";
    }
    bool leftBehind =
        levelResult.SavedHostages < levelResult.TotalHostages || levelResult.CollectedKeys < levelResult.TotalKeys;
    // A replay is offered only when there is something left to gain: 3 of 4 hostages saved is
    // enough, even with every key collected.
    SetActive(replayBtn, videoReady && leftBehind);
    // This level's keys are not in the profile before Collect, so both are added: 1 collected and
    // 1 held light items 0 and 1. A sum above the number of items simply lights them all.
    int shownKeys = levelResult.CollectedKeys + Player::Instance->Keys;
    for (size_t i = 0; i < keyItems.size(); ++i) SetActive(keyItems[i], static_cast<int>(i) < shownKeys);
}

engine::Routine WinScreen::Opening() {
    // Waits for the whole fade to end, so no row appears over a half-dark backdrop. The alpha of
    // 188 / 255 is about 0.74, which leaves the level faintly visible.
    co_await engine::Wait(StartRoutine(FadeBackdrop(bgImage, {0, 0, 0, 188.0f / 255.0f})));
    co_await engine::WaitSeconds{0.5};
    SetActive(LevelGo, true);
    co_await engine::WaitSeconds{0.5};
    SetActive(CompletedGo, true);
    co_await engine::WaitSeconds{0.5};
    // A level without hostages and keys skips the row and its half second too, so there is no
    // empty pause before the gems.
    if (levelResult.TotalHostages > 0 || levelResult.TotalKeys > 0) {
        SetActive(collectionGo, true);
        co_await engine::WaitSeconds{0.5};
    }
    SetActive(GemsGo, true);
    SetActive(buttonsContainerGo, true);
    co_await engine::WaitSeconds{0.5};
    // Read before Collect adds this level's key: the row shows the keys brought into the level.
    if (Player::Instance->Keys > 0) {
        SetActive(keysGo, true);
        co_await engine::WaitSeconds{0.1};
    }
}

void WinScreen::SetButtonsInteractable(bool on) {
    for (engine::Button* b : {collectButton, doubleCollectButton, replayButton})
        if (b) b->interactable = on;
}

// Every button locks the others: two presses in one frame, or one during a video, would pay
// twice, pay without the multiplier, or leave with the reward unpaid.
bool WinScreen::TakePress() {
    // The two flags differ in how long they hold: videoOpen ends with the video's result,
    // choiceTaken stays set until the scene is left.
    if (videoOpen || choiceTaken) return false;
    SetButtonsInteractable(false);
    return true;
}

void WinScreen::HandleDoubleCollect() {
    if (!TakePress()) return;
    videoOpen = true;
    ShowVideo(this, &WinScreen::HandleDoubleCollectResult, AdPlaces::RewardScreen);
}

void WinScreen::HandleDoubleCollectResult(const AdResult& result) {
    videoOpen = false;
    if (choiceTaken) return;
    // Unlocked before the status is checked, because Collect must be usable again after a skipped
    // or failed video as well as after a finished one.
    SetButtonsInteractable(true);
    if (result.Status != AdStatus::Finished) {
        engine::Log::Info(std::string("Showing ad completed with result ") + StatusName(result.Status) +
                          " - nothing to do");
        return;
    }
    totalReward = Player::Instance->GetRewardForFinishedLevel(levelResult, true);
    // Passed to FinishLevel by HandleCollect, so the profile is paid with the same multiplier as
    // the amount shown. Nothing is paid yet at this point.
    rewardDoubled = true;
    Deactivate(doubleCollectButton);
    // A replay would now throw the raised reward away, so its offer goes together with the
    // multiplier's and only Collect remains.
    DeactivateParent(replayButton);
    Invoke("ActualizeRewardWithBump", 1.0f, [this] { ActualizeRewardWithBump(); });
}

void WinScreen::ActualizeRewardWithBump() {
    if (!gemsValueTF) return;
    gemsValueTF->text = std::to_string(totalReward);
    if (engine::Node* parent = gemsValueTF->node().Parent())
        if (auto* bump = parent->GetComponent<TweenedBump>()) bump->Play();
}

void WinScreen::HandleReplay() {
    if (!TakePress()) return;
    videoOpen = true;
    ShowVideo(this, &WinScreen::HandleReplayResult, AdPlaces::ReplayButton);
}

void WinScreen::HandleReplayResult(const AdResult& result) {
    videoOpen = false;
    if (choiceTaken) return;
    if (result.Status != AdStatus::Finished) {
        SetButtonsInteractable(true);
        return;
    }
    // Set before the load, so no other button can act while the scene changes. FinishLevel is not
    // called on this path: the replay gives up this result's reward.
    choiceTaken = true;
    // The marker must exist before the load is requested, as it is what tells a replay from an
    // ordinary entry into the same scene.
    world().ActiveScene().CreateRoot("ReplayLevelParam")->AddComponent<ReplayLevelParam>();
    world().LoadScene(Scenes::GameEnterScene);
}

void WinScreen::HandleCollect() {
    if (!TakePress()) return;
    choiceTaken = true;
    // Paid before the countdown starts, so the animation is only for show, and Collecting already
    // sees this level's keys in the profile.
    Player::Instance->FinishLevel(levelResult, rewardDoubled);
    Deactivate(doubleCollectButton);
    StartRoutine(Collecting());
}

void WinScreen::SetReward(float value) {
    // Cuts off the fraction, so the countdown shows whole gems: 12.9 appears as 12.
    if (gemsValueTF) gemsValueTF->text = std::to_string(static_cast<int>(std::trunc(value)));
}

engine::Routine WinScreen::Collecting() {
    if (collectButton) collectButton->interactable = false;
    if (replayButton) replayButton->interactable = false;
    // Only the text runs down to 0 here, over 0.8 s; totalReward and the profile keep their
    // values.
    co_await engine::Wait(StartRoutine(
        MainUtils::Iterate(static_cast<float>(totalReward), 0.0f, 0.8f, [this](float v) { SetReward(v); })));
    co_await engine::WaitSeconds{0.2};
    // Three keys open the chests: 2 held before the level and 1 collected in it make 3, which is
    // more than 2. With fewer, or without a chest controller, the scene loads straight away.
    if (Player::Instance->Keys > 2 && chestController) {
        // This screen hides itself behind the chests, so the way out is handed over as a callback,
        // and the load follows 0.2 s after it is called.
        chestController->Open([this] { Invoke("LoadEnterScreen", 0.2f, [this] { LoadEnterScreen(); }); });
        node().SetActive(false);
    } else {
        LoadEnterScreen();
    }
}

void WinScreen::LoadEnterScreen() { world().LoadScene(Scenes::GameEnterScene); }

}  // namespace Vantor
