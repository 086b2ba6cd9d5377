#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sums the one-shots that are playing into an interleaved float buffer. Not locked: the
// owner keeps the audio callback out while it changes the voices.
class Mixer {
public:
    static constexpr int kMaxVoices = 32;

    // Starts a clip; when all voices are busy the oldest one makes room.
    void Play(std::shared_ptr<const AudioClip> clip, float volume);
    void StopAll() { voices.clear(); }
    void SetGlobalVolume(float v) { globalVolume = v; }
    // Writes frames * channels samples; each voice goes to every channel.
    void Mix(float* out, int frames, int channels);
    int ActiveVoices() const { return static_cast<int>(voices.size()); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        size_t position = 0;
    };
    std::vector<Voice> voices;
    float globalVolume = 1;
};

}  // namespace engine
