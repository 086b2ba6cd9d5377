#pragma once
#include <cstdint>

namespace app {

// Frame time in a window: measured, but never more than a 30th of a second, so a stall (a
// dragged window, a slow disk) slows the game down instead of moving a character through a
// wall in one step.
class WindowClock {
public:
    static constexpr float kMaxFrameTime = 1.0f / 30.0f;
    static constexpr float kTargetFrameTime = 1.0f / 60.0f;

    static float Clamp(double seconds);

    // Seconds since the previous call, clamped; the first call gives one 60th.
    float Tick();
    // Without vsync, waits out the rest of a 60th of a second since the last Tick.
    void Pace(bool vsync) const;

private:
    uint64_t last = 0;
};

}  // namespace app
