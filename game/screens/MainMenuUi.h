#pragma once
#include <string>

#include "game/screens/VantorScreen.h"

namespace engine {
class Label;
class Button;
class Image;
class Node;
}

namespace Vantor {

// The main menu: gems, the Play button with the next level, the sound toggle, the upgrade screen.
class MainMenuUi : public VantorScreen {
public:
    engine::Label* gemsTF = nullptr;
    engine::Label* playButtonLevelTF = nullptr;
    engine::Button* startButton = nullptr;
    engine::Image* audioImage = nullptr;
    std::string audioOn = "Sprites/sound_on";
    std::string audioOff = "Sprites/sound_off";
    engine::Node* upgradeScreen = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void SetMoney(int money);
    void SetGems(int gems);
    void AudioButtonClicked();
    void HandleMoneyChanged(int amount, int total, std::string place);
    void OpenUpgradeScreen();
    void CloseUpgradeScreen();

protected:
    void CustomOpen() override;
    void CustomHide() override;

private:
    void ShowAudioFace();
};

}  // namespace Vantor
