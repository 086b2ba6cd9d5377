/*
 * Reports a linearly changing value once per frame, suspending between reports.
 */
#include "game/model/MainUtils.h"

#include "engine/core/Time.h"

namespace Vantor {

engine::Routine MainUtils::Iterate(float from, float to, float time, std::function<void(float)> onUpdate) {
    float timer = 0.0f;
    while (true) {
        if (timer > time) {
            // Passes the end value itself, since the timer has overshot by now.
            onUpdate(to);
            co_return;
        }
        onUpdate(from + (to - from) * timer / time);
        timer += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
}

}  // namespace Vantor
