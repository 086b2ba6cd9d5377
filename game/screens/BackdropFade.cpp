/*
 * Each frame covers a share of the distance that remains, so the fade slows as it nears the target
 * and ends slightly short of it.
 */
#include "game/screens/BackdropFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Vantor {

engine::Routine FadeBackdrop(engine::Image* image, engine::Color target) {
    if (!image) co_return;
    for (bool first = true;; first = false) {
        engine::Color c = image->color;
        if (!first && std::fabs(c.a - target.a) < 0.1f) co_return;
        // At a frame time of 0.02 s the share is 0.2, so an alpha going from 0 to 1 reads 0.2,
        // then 0.36. The clamp stops a long frame from overshooting.
        float t = std::clamp(10.0f * engine::Time::deltaTime, 0.0f, 1.0f);
        image->color = {c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t, c.b + (target.b - c.b) * t,
                        c.a + (target.a - c.a) * t};
        co_await engine::NextFrame();
    }
}

}  // namespace Vantor
