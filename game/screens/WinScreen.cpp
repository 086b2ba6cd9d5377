#include "game/screens/WinScreen.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/model/Player.h"
#include "game/model/Scenes.h"

namespace Vantor {

void WinScreen::Awake() {
    if (collectButton) collectButton->Click.Subscribe(this, "HandleCollect", [this] { HandleCollect(); });
}

void WinScreen::Open(const LevelResult& result) {
    levelResult = result;
    totalReward = Player::Instance->GetRewardForFinishedLevel(levelResult, false);
    node().SetActive(true);
    if (gemsValueTF) gemsValueTF->text = std::to_string(totalReward);
    if (levelTF) levelTF->text = "LEVEL " + std::to_string(levelResult.Level + 1);
}

void WinScreen::HandleCollect() {
    if (collectButton) collectButton->interactable = false;
    Player::Instance->FinishLevel(levelResult, rewardDoubled);
    LoadEnterScreen();
}

void WinScreen::LoadEnterScreen() { world().LoadScene(Scenes::GameEnterScene); }

}  // namespace Vantor
