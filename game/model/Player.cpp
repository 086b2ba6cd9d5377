// The profile component: its life in the world, and the profile's news passed on to the game.
#include "game/model/Player.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/model/Platform.h"
#include "game/model/VantorEvents.h"
#include "game/services/AnTracker.h"

namespace Vantor {

using engine::Log;

// References set beforehand win, and the app-wide ones only fill the gaps. Load comes last because
// it reads both store and gameSettings. Without settings it still reads the stored values, but
// skips the upper check on Level, the fitting of quest slots and the unlocking of earned premium
// skins.
void Player::Awake() {
    if (!gameSettings) gameSettings = GameSettings::Instance();
    if (!events) events = VantorEvents::Instance;
    if (!store) store = Platform::prefs;
    if (!gameSettings) Log::Error("Player - no GameSettings");
    Instance = this;
    world().DontDestroyOnLoad(&node());
    Load();
}

void Player::OnDestroy() {
    // Only the registered component clears the pointer, so destroying another Player leaves the
    // current one reachable.
    if (Instance == this) Instance = nullptr;
}

void Player::OnApplicationPause(bool paused) {
    if (paused) Save();
}

// Looked up again on each call while events is null, so a hub that appears after Awake is still
// found. With no hub at all the callers drop the news, and the profile change itself stands.
VantorEvents* Player::hub() const { return events ? events : VantorEvents::Instance; }

void Player::OnMoneyChanged(int amount, int total, const std::string& place) {
    if (auto* h = hub()) h->Fire_MoneyChanged(amount, total, place);
}

// Keys go out through this component's own event, not the hub, so listeners must subscribe here.
void Player::OnKeysChanged(int keys) { KeysChanged.Invoke(keys); }

void Player::OnLevelFinished(const LevelResult& result) {
    if (auto* h = hub()) h->Fire_LevelFinished(result);
}

void Player::OnSkinUnlocked(const std::string& skinId, const std::string& kind) {
    if (auto* h = hub()) h->Fire_SkinUnlocked(skinId, kind);
}

void Player::OnActiveSkinChanged(const std::string& skinId) {
    if (auto* h = hub()) h->Fire_ActiveSkinChanged(skinId);
}

void Player::OnPremiumSkinChangedCounter(const std::string& skinId, int counter, int cost) {
    if (auto* h = hub()) h->Fire_PremiumSkinChangedCounter(skinId, counter, cost);
}

void Player::OnGemAdWatched(int reward) {
    if (AnTracker::Instance) AnTracker::Instance->TrackGemAdWatched(reward);
}

void Player::OnRandomSkinUnlocked(const std::string& skinId, int cost) {
    if (AnTracker::Instance) AnTracker::Instance->TrackRandomSkinUnlocked(skinId, cost);
}

}  // namespace Vantor
