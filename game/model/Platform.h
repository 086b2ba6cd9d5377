#pragma once
#include "engine/prefs/PrefStore.h"

namespace engine {
class AudioService;
}

namespace Vantor {

// The platform services the game reaches from anywhere: set once by the app at start-up.
struct Platform {
    static inline engine::PrefStore* prefs = nullptr;
    static engine::PrefStore& Prefs() { return *prefs; }
    // Null when the game runs without sound.
    static inline engine::AudioService* audio = nullptr;
};

}  // namespace Vantor
