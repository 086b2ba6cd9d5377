#pragma once
#include "game/model/LevelResult.h"
#include "game/screens/VantorScreen.h"

#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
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
    // Asks for the player's pause, as Escape does; bound by the scene to the back key.
    engine::Button* pauseButton = nullptr;
    // The Vantor's hit points in the bar: the fill's width, flashing for a moment on a hit.
    engine::Image* healthBack = nullptr;
    engine::Image* healthFill = nullptr;
    // "✕" and the number of hostages shot, on the hostage counter; and the notice that says so.
    engine::Label* hostagesLostTF = nullptr;
    engine::Node* hostageLostNotice = nullptr;

    static constexpr engine::Color kHealthBack{0.2f, 0.05f, 0.06f, 1};
    static constexpr engine::Color kHealthFull{0.3f, 0.85f, 0.45f, 1};
    static constexpr engine::Color kHealthLow{0.95f, 0.3f, 0.2f, 1};
    static constexpr engine::Color kHealthFlash{1, 1, 1, 1};
    static constexpr engine::Color kLostMark{1.0f, 0.35f, 0.3f, 1};
    static constexpr float kHitFlashSeconds = 0.45f;
    static constexpr float kLostNoticeSeconds = 2.0f;

    void Awake() override;
    void UpdateKilledEnemies(int killed, int total);
    void SetLevel(int levelIndex);
    void ShowSavedHostages(bool show);
    void UpdateSavedHostages(int saved, int from);
    void ShowCollectedKeys(int keys);
    void ShowRestartPanel();
    void ShowWinScreen(const LevelResult& levelResult);
    void HandleRestartLevel();
    // Hit points now and the seconds since the last hit (negative: never hit).
    void ShowHealth(float hp, float totalHp, double sinceHit);
    void ShowHostagesLost(int lost);
};

}  // namespace Vantor
