/*
 * Runs the main menu: opening shows the money, the next level and, from a set level on, the ad
 * banner, and hiding takes the banner away. Money reaches the label by two paths, the hub's event
 * while the menu is alive and a direct read of the profile on opening. The sound toggle writes the
 * profile first, and the audio manager and the button's picture both follow from it.
 */
#include "game/screens/MainMenuUi.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/model/AudioManager.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/screens/LevelStarter.h"
#include "game/screens/UiButton.h"
#include "game/services/AdManager.h"

namespace Vantor {

void MainMenuUi::Awake() {
    VantorScreen::Awake();
    UiButton::AddToButtons(node());
    if (startButton)
        startButton->Click.Subscribe(this, "StartLevel", [this] {
            if (auto* starter = world().FindComponent<LevelStarter>()) starter->StartLevel();
        });
    ShowAudioFace();
    if (VantorEvents::Instance) VantorEvents::Instance->MoneyChanged.Subscribe(this, &MainMenuUi::HandleMoneyChanged);
}

void MainMenuUi::OnDestroy() {
    VantorScreen::OnDestroy();
    if (VantorEvents::Instance) VantorEvents::Instance->MoneyChanged.Unsubscribe(this, &MainMenuUi::HandleMoneyChanged);
}

void MainMenuUi::SetMoney(int money) {
    if (gemsTF) gemsTF->text = std::to_string(money);
}

void MainMenuUi::SetGems(int gems) { SetMoney(gems); }

void MainMenuUi::HandleMoneyChanged(int, int total, std::string) { SetMoney(total); }

void MainMenuUi::AudioButtonClicked() {
    if (!Player::Instance) return;
    Player& p = *Player::Instance;
    // Only 1 counts as on, so any other stored value turns the sound on at the first press.
    p.audioEnabled = p.audioEnabled == 1 ? 0 : 1;
    p.Save();
    if (AudioManager::Instance) AudioManager::Instance->SetAudioOn(p.audioEnabled == 1);
    ShowAudioFace();
}

void MainMenuUi::ShowAudioFace() {
    // Without a profile the picture stays as it was, since there is no setting to show.
    if (audioImage && Player::Instance) audioImage->sprite = Player::Instance->audioEnabled == 1 ? audioOn : audioOff;
}

void MainMenuUi::OpenUpgradeScreen() {
    if (upgradeScreen) upgradeScreen->SetActive(true);
}

void MainMenuUi::CloseUpgradeScreen() {
    if (upgradeScreen) upgradeScreen->SetActive(false);
}

void MainMenuUi::CustomOpen() {
    if (!Player::Instance) return;
    Player& p = *Player::Instance;
    // Below MenuShownInLevel the menu only flashes while the scene loads: no banner then.
    if (p.Level >= GameSettings::Instance()->MenuShownInLevel && AdManager::Instance) AdManager::Instance->DisplayBanner();
    // Read from the profile again, so the label is right on opening even if no money event has
    // reached it.
    SetMoney(p.Money);
    // The stored level counts from zero: Level 0 shows "LEVEL 1".
    if (playButtonLevelTF) playButtonLevelTF->text = "LEVEL " + std::to_string(p.Level + 1);
    // An upgrade screen left open last time must not cover the menu when it comes back.
    CloseUpgradeScreen();
}

void MainMenuUi::CustomHide() {
    // Hidden whatever the level, so this also runs when opening showed no banner.
    if (AdManager::Instance) AdManager::Instance->HideBanner();
}

}  // namespace Vantor
