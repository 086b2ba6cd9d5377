#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/model/LevelResult.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}

namespace Vantor {

class ChestController;
struct AdResult;

// The win screen: reveals the level's result row by row and pays its reward on Collect,
// optionally multiplied by a video; a replay video restarts the level instead. After Collect
// the chest room opens when the profile holds three keys, else the game scene reloads.
class WinScreen : public engine::Component {
public:
    engine::Image* bgImage = nullptr;
    engine::Node* LevelGo = nullptr;
    engine::Node* CompletedGo = nullptr;
    engine::Node* collectionGo = nullptr;
    engine::Node* GemsGo = nullptr;
    engine::Node* buttonsContainerGo = nullptr;
    engine::Button* collectButton = nullptr;
    engine::Button* replayButton = nullptr;        // its parent node carries an ObjectActivator
    engine::Button* doubleCollectButton = nullptr; // its node carries an ObjectActivator
    engine::Label* levelTF = nullptr;
    engine::Label* gemsValueTF = nullptr;          // its parent node carries a TweenedBump
    engine::Label* doubleCollectButtonTF = nullptr;
    engine::Node* replayBtn = nullptr;
    engine::Label* hostagesSavedTF = nullptr;
    engine::Label* keysCollectedTF = nullptr;
    engine::Node* keysGo = nullptr;
    ChestController* chestController = nullptr;
    std::vector<engine::Node*> keyItems;

    LevelResult levelResult;
    int totalReward = 0;
    bool rewardDoubled = false;

    void Awake() override;
    void OnDestroy() override;
    void Open(const LevelResult& result);
    void HandleCollect();
    void HandleDoubleCollect();
    void HandleReplay();
    void ActualizeRewardWithBump();
    void LoadEnterScreen();

private:
    engine::Routine Opening();
    engine::Routine Collecting();
    void HandleDoubleCollectResult(const AdResult& result);
    void HandleReplayResult(const AdResult& result);
    void SetReward(float value);
    void SetButtonsInteractable(bool on);
    // A press of any button: false when an earlier press still holds the screen.
    bool TakePress();

    bool videoOpen = false;    // a multiplier or replay video was asked for, its result not yet here
    bool choiceTaken = false;  // Collect or a finished replay: the screen is leaving
};

}  // namespace Vantor
