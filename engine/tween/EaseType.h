#pragma once

namespace engine {

// Easing curves of the tween service. Each maps progress t in [0, 1] to an eased
// fraction; the back curves leave [0, 1] on purpose (overshoot / pull-back).
enum class EaseType {
    Linear,
    EaseOutBack,
    EaseInBack,
    EaseOutQuint,
    EaseInOutSine,
};

float EvaluateEase(EaseType type, float t);

}  // namespace engine
