#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The one random source of the game. Seeded once, so that a run is reproducible.
class Random {
public:
    static void Seed(uint64_t seed) { engine().seed(seed); }
    // Uniform in [min, max] for floats.
    static float Range(float min, float max) {
        return std::uniform_real_distribution<float>(min, max)(engine());
    }
    // Uniform integer in [min, max) (max exclusive); returns min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    // A point drawn uniformly inside the unit disc.
    static Vec2 InsideUnitCircle();
    static std::mt19937_64& engine();
};

}  // namespace engine
