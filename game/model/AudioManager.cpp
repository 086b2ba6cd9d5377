/*
 * Applies the profile's sound flag at start and passes later switches to the audio service.
 */
#include "game/model/AudioManager.h"

#include "engine/audio/AudioService.h"
#include "game/model/Platform.h"
#include "engine/core/Log.h"
#include "game/model/Player.h"

namespace Vantor {

void AudioManager::Start() {
    Instance = this;
    // Without a profile the switch keeps its initial value.
    if (Player::Instance) SetAudioOn(Player::Instance->audioEnabled == 1);
}

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::SetAudioOn(bool value) {
    on = value;
    engine::Log::Info(std::string("Audio set ") + (value ? "True" : "False"));
    // The choice is remembered in on even without an audio service.
    if (engine::AudioService* audio = Platform::audio) {
        audio->SetListenerEnabled(value);
        audio->SetGlobalVolume(value ? 1.0f : 0.0f);
    }
}

}  // namespace Vantor
