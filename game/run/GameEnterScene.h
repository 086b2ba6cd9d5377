#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/screens/LevelStarter.h"

namespace Vantor {

class VantorUi;
class MainMenuUi;
class EndGameScreen;
class VantorGame;

// Entry of the game scene: shows the menu or starts the level, and loads the level scene.
class GameEnterScene : public engine::Component, public LevelStarter {
public:
    VantorUi* gameUi = nullptr;
    MainMenuUi* menuUi = nullptr;
    EndGameScreen* endGame = nullptr;

    void Awake() override;
    void HandlePlayButton();
    void StartLevel() override;
    void RestartLevel();

private:
    engine::Routine ApplyWallMaterial();
    VantorGame* game = nullptr;
    bool levelLoaded = false;
};

}  // namespace Vantor
