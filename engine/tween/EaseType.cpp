/*
 * Evaluates the easing curves in closed form, without state; apart from rounding, each one gives 0
 * at t = 0 and 1 at t = 1, and t is not clamped.
 */
#include "engine/tween/EaseType.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {
// The usual back-curve constant: about 10 % overshoot.
constexpr float kBack = 1.70158f;
constexpr float kBackCubic = kBack + 1.0f;
}  // namespace

float EvaluateEase(EaseType type, float t) {
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::EaseOutBack: {
            float u = t - 1.0f;
            // At t = 0.5, u is -0.5 and the result is 1 - 0.338 + 0.425 = 1.088, already past the
            // end value.
            return 1.0f + kBackCubic * u * u * u + kBack * u * u;
        }
        case EaseType::EaseInBack:
            return kBackCubic * t * t * t - kBack * t * t;
        case EaseType::EaseOutQuint: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case EaseType::EaseInOutSine:
            return 0.5f - 0.5f * std::cos(kPi * t);
    }
    return t;
}

}  // namespace engine
