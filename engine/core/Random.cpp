#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(12345);
    return e;
}

Vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * kPi);
    float r = std::sqrt(Value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
