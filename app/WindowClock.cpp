/*
 * Turns SDL's performance counter into a bounded frame step: Tick stamps the moment of its call,
 * and Pace measures the time spent from that stamp, so Pace belongs after the frame's work.
 */
#include "app/WindowClock.h"

#include <SDL_timer.h>

#include <algorithm>

namespace app {

float WindowClock::Clamp(double seconds) {
    // Written as a negation so that NaN gives 0 too.
    if (!(seconds > 0.0)) return 0.0f;
    return static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameTime)));
}

float WindowClock::Tick() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (last == 0) {
        last = now;
        return kTargetFrameTime;
    }
    double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    return Clamp(seconds);
}

void WindowClock::Pace(bool vsync) const {
    if (vsync || last == 0) return;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    double rest = kTargetFrameTime - spent;
    // The cast drops the fraction: 10.7 ms left sleeps 10.
    if (rest > 0.001) SDL_Delay(static_cast<uint32_t>(rest * 1000.0));
}

}  // namespace app
