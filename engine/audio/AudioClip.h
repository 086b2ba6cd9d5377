#pragma once
#include <string>
#include <vector>

namespace engine {

// A sound ready for the mixer: mono float samples at the output rate, so playing it is a
// plain copy with a gain.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float DurationSeconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
