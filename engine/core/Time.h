#pragma once

namespace engine {

// Frame time and time since start, as seen by the game code during a frame.
struct Time {
    static inline float deltaTime = 0.0f;
    static inline double time = 0.0;
    static inline long frameCount = 0;
};

}  // namespace engine
