#pragma once
#include "engine/core/Component.h"
#include "game/model/LevelResult.h"

namespace engine {
class Button;
class Label;
}

namespace Vantor {

// The win screen: shows the level's result and pays its reward on Collect, then the game
// scene reloads with the next level.
class WinScreen : public engine::Component {
public:
    engine::Button* collectButton = nullptr;
    engine::Label* levelTF = nullptr;
    engine::Label* gemsValueTF = nullptr;
    LevelResult levelResult;
    int totalReward = 0;
    bool rewardDoubled = false;

    void Awake() override;
    void Open(const LevelResult& result);
    void HandleCollect();
    void LoadEnterScreen();
};

}  // namespace Vantor
