/*
 * Draws come from the current world's generator, or from a process-wide one while no world exists.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {
uint64_t lastSeed = 12345;
std::mt19937_64& Unowned() {
    static std::mt19937_64 e(lastSeed);
    return e;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    lastSeed = seed;
    engine().seed(seed);
}

uint64_t Random::LastSeed() { return lastSeed; }

std::mt19937_64& Random::engine() { return World::HasCurrent() ? World::Current().RandomSource() : Unowned(); }

Vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * kPi);
    // Area grows with the square of the radius; a Value() of 0.25 gives 0.5, enclosing a quarter
    // of the disc.
    float r = std::sqrt(Value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
