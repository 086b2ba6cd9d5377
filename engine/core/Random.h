#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The random source of the game, one per world. Seeded once, so that a run is reproducible.
class Random {
public:
    // Seeds the current world's source, and every world made afterwards.
    static void Seed(uint64_t seed);
    static uint64_t LastSeed();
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
    // The current world's source; a process-wide one before any world exists.
    static std::mt19937_64& engine();
};

}  // namespace engine
