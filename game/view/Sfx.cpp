#include "game/view/Sfx.h"

#include "engine/audio/AudioService.h"
#include "game/model/Platform.h"

namespace Vantor {

void Sfx::Play(const std::string& clip, float volume) {
    engine::AudioService* audio = Platform::audio;
    if (!audio || clip.empty()) return;
    // A missing file is logged once by the service and plays nothing afterwards.
    if (auto loaded = audio->LoadClip(clip)) audio->PlayOneShot(loaded, volume);
}

}  // namespace Vantor
