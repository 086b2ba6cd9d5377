/*
 * Passes the level's state to the in-level display and switches to the panels that end a level.
 * The update methods write a counter and play its bump; widgets that are not set are skipped.
 * ShowRestartPanel and ShowWinScreen hand over to their own controllers, which Awake keeps hidden
 * until then. ShowHealth works out colour and width afresh from its arguments and keeps no state
 * of its own.
 */
#include "game/screens/VantorUi.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBump.h"
#include "game/model/Scenes.h"
#include "game/screens/KeysPanelController.h"
#include "game/screens/RestartController.h"
#include "game/screens/UiButton.h"
#include "game/screens/WinScreen.h"

namespace Vantor {

namespace {
// Switches the label's parent, so whatever else sits under that parent goes with the text. A label
// without a parent is left as it is.
void SetParentActive(engine::Label* label, bool on) {
    if (label && label->node().Parent()) label->node().Parent()->SetActive(on);
}
}  // namespace

void VantorUi::Awake() {
    VantorScreen::Awake();
    UiButton::AddToButtons(node());
    if (restartController) restartController->node().SetActive(false);
    if (winScreen) winScreen->node().SetActive(false);
}

void VantorUi::UpdateKilledEnemies(int killed, int total) {
    if (killedTF) killedTF->text = std::to_string(killed) + "/" + std::to_string(total);
    if (killedBumpEffect) killedBumpEffect->Play();
}

// Players see level numbers, counted from 1; the index is counted from 0.
void VantorUi::SetLevel(int levelIndex) {
    if (levelTF) levelTF->text = std::to_string(levelIndex + 1);
}

void VantorUi::ShowSavedHostages(bool show) { SetParentActive(hostagesTF, show); }

void VantorUi::UpdateSavedHostages(int saved, int from) {
    if (hostagesTF) hostagesTF->text = std::to_string(saved) + "/" + std::to_string(from);
    if (hostagesBumpEffect) hostagesBumpEffect->Play();
}

void VantorUi::ShowCollectedKeys(int keys) {
    if (keysPanel) keysPanel->KeyCollected(keys);
}

void VantorUi::ShowRestartPanel() {
    if (restartController) restartController->Open();
}

void VantorUi::ShowWinScreen(const LevelResult& levelResult) {
    // The counters and in-level buttons go before the win screen opens, so that nothing of the
    // running level stays usable beside it.
    SetParentActive(killedTF, false);
    SetParentActive(levelTF, false);
    SetParentActive(hostagesTF, false);
    if (restartButton) restartButton->node().SetActive(false);
    if (pauseButton) pauseButton->node().SetActive(false);
    if (healthBack) healthBack->node().SetActive(false);
    if (hostageLostNotice) hostageLostNotice->SetActive(false);
    if (winScreen) winScreen->Open(levelResult);
}

void VantorUi::ShowHealth(float hp, float totalHp, double sinceHit) {
    // Clamped because hit points may fall below 0 or exceed the total; a total of 0 counts as
    // empty.
    float share = totalHp > 0 ? std::clamp(hp / totalHp, 0.0f, 1.0f) : 0.0f;
    bool flashing = sinceHit >= 0 && sinceHit < kHitFlashSeconds;
    // Three blinks over the flash, white on the fill and a brighter red behind it.
    bool lit = flashing && static_cast<int>(sinceHit / (kHitFlashSeconds / 6)) % 2 == 0;
    if (healthFill) {
        healthFill->fillAmount = share;
        healthFill->color = lit ? kHealthFlash : share > 0.35f ? kHealthFull : kHealthLow;
    }
    if (healthBack) healthBack->color = lit ? kHealthLow : kHealthBack;
}

void VantorUi::ShowHostagesLost(int lost) {
    // A count of 0 clears the mark and leaves below without a notice, so the same call serves as a
    // reset.
    if (hostagesLostTF) hostagesLostTF->text = lost > 0 ? "✕" + std::to_string(lost) : std::string();
    if (lost <= 0 || !hostageLostNotice) return;
    hostageLostNotice->SetActive(true);
    // Restarts the two seconds: with a second loss 1.5 s after the first, the old timer would hide
    // the new notice after only 0.5 s.
    CancelInvoke("HideHostageLostNotice");
    Invoke("HideHostageLostNotice", kLostNoticeSeconds, [this] { hostageLostNotice->SetActive(false); });
}

void VantorUi::HandleRestartLevel() { world().LoadScene(Scenes::GameEnterScene); }

}  // namespace Vantor
