#pragma once
#include <string>

namespace engine {

// What a state behaviour is told about the state it belongs to.
struct StateInfo {
    std::string Name;
    // 1.0 = the clip has played once. Keeps growing for looping clips; a clip that does
    // not loop holds at 1.0.
    float NormalizedTime = 0.0f;
    float Length = 1.0f;      // clip length in seconds
    float Speed = 1.0f;       // playback speed of the state machine
    bool Loop = false;
    float DeltaTime = 0.0f;   // frame time of the Update that runs the hook (not scaled by Speed)
};

}  // namespace engine
