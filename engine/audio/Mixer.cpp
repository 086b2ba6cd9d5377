/*
 * Keeps the playing voices in start order and adds them into the output one block at a time, each
 * voice remembering how far it has been read. Voices that reach their end leave the list after the
 * block.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

void Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip || clip->samples.empty() || volume <= 0) return;
    // New voices go to the back and removals keep the order, so the front is the oldest.
    if (static_cast<int>(voices.size()) >= kMaxVoices) voices.erase(voices.begin());
    voices.push_back({std::move(clip), volume, 0});
}

void Mixer::Mix(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    for (auto& v : voices) {
        const auto& s = v.clip->samples;
        // Finished voices are erased and empty clips refused, so position stays below the size
        // here and the unsigned subtraction cannot wrap. With 100 samples left and 256 frames, n
        // is 100 and the rest gets nothing from this voice.
        int n = static_cast<int>(std::min<size_t>(frames, s.size() - v.position));
        float gain = v.volume * globalVolume;
        for (int f = 0; f < n; ++f) {
            float sample = s[v.position + f] * gain;
            for (int c = 0; c < channels; ++c) out[f * channels + c] += sample;
        }
        v.position += n;
    }
    voices.erase(std::remove_if(voices.begin(), voices.end(),
                                [](const Voice& v) { return v.position >= v.clip->samples.size(); }),
                 voices.end());
    // Several loud hits at once would wrap around in the device's integer format.
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
