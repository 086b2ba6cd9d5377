#include "game/screens/EndGameScreen.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/model/Player.h"
#include "game/model/Scenes.h"

namespace Vantor {

void EndGameScreen::Awake() {
    if (resetButton) resetButton->Click.Subscribe(this, "HandleReset", [this] { HandleReset(); });
}

void EndGameScreen::Open() { node().SetActive(true); }

void EndGameScreen::HandleReset() {
    Player::Instance->DoPrestige();
    world().LoadScene(Scenes::GameEnterScene);
}

}  // namespace Vantor
