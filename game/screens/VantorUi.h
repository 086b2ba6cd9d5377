#pragma once
#include "game/model/LevelResult.h"
#include "game/screens/VantorScreen.h"

namespace engine {
class Button;
class Label;
}

namespace Vantor {

class RestartController;
class WinScreen;
class KeysPanelController;
class TweenedBump;

// The in-level display: kills, level number, saved hostages, and the panels of a level's end.
class VantorUi : public VantorScreen {
public:
    engine::Label* killedTF = nullptr;
    engine::Label* levelTF = nullptr;
    engine::Label* hostagesTF = nullptr;
    RestartController* restartController = nullptr;
    WinScreen* winScreen = nullptr;
    KeysPanelController* keysPanel = nullptr;
    TweenedBump* killedBumpEffect = nullptr;
    TweenedBump* hostagesBumpEffect = nullptr;
    // Calls HandleRestartLevel; gone with the counters once the level is won, so a tap on
    // the win screen or in the chest room cannot restart the level unseen.
    engine::Button* restartButton = nullptr;

    void Awake() override;
    void UpdateKilledEnemies(int killed, int total);
    void SetLevel(int levelIndex);
    void ShowSavedHostages(bool show);
    void UpdateSavedHostages(int saved, int from);
    void ShowCollectedKeys(int keys);
    void ShowRestartPanel();
    void ShowWinScreen(const LevelResult& levelResult);
    void HandleRestartLevel();
};

}  // namespace Vantor
