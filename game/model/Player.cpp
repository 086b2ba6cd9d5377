// The profile: life in the world and the sound switch.
#include "game/model/Player.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/model/Platform.h"
#include "game/model/VantorEvents.h"

namespace Vantor {

using engine::Log;

// ---- life ----

void Player::Awake() {
    // Fields already set are kept; Load comes last because it needs the store chosen here.
    if (!gameSettings) gameSettings = GameSettings::Instance();
    if (!events) events = VantorEvents::Instance;
    if (!store) store = Platform::prefs;
    if (!gameSettings) Log::Error("Player - no GameSettings");
    Instance = this;
    world().DontDestroyOnLoad(&node());
    Load();
}

void Player::OnDestroy() {
    // A newer instance stays registered when an older one is destroyed.
    if (Instance == this) Instance = nullptr;
}

void Player::OnApplicationPause(bool paused) {
    if (paused) Save();
}

// Asked anew on each call, and null if no hub exists.
VantorEvents* Player::hub() const { return events ? events : VantorEvents::Instance; }

void Player::SetAudio(bool on) {
    // Stored as exactly 1 or 0, matching GetAudio's test for 1.
    audioEnabled = on ? 1 : 0;
    Save();
}

}  // namespace Vantor
