#include "game/screens/VantorUi.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBump.h"
#include "game/model/Scenes.h"
#include "game/screens/KeysPanelController.h"
#include "game/screens/RestartController.h"
#include "game/screens/UiButton.h"
#include "game/screens/WinScreen.h"

namespace Vantor {

namespace {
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
    SetParentActive(killedTF, false);
    SetParentActive(levelTF, false);
    SetParentActive(hostagesTF, false);
    if (restartButton) restartButton->node().SetActive(false);
    if (winScreen) winScreen->Open(levelResult);
}

void VantorUi::HandleRestartLevel() { world().LoadScene(Scenes::GameEnterScene); }

}  // namespace Vantor
