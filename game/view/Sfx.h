#pragma once
#include <string>

namespace Vantor {

// One-shot game sounds: assets/Sounds/<clip>.wav through the app's audio service. Silent
// (and harmless) when the app runs without sound or the clip name is empty.
struct Sfx {
    static void Play(const std::string& clip, float volume = 1.0f);
};

}  // namespace Vantor
