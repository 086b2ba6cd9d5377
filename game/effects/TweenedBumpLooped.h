#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

// A steady pulse between minScale and maxScale on the shared game clock, so every pulsing
// item swells and shrinks in step.
class TweenedBumpLooped : public engine::Component {
public:
    bool playOnAwake = false;
    float speed = 0.15f;
    engine::Vec3 minScale{1, 1, 1};
    engine::Vec3 maxScale{1.1f, 1.1f, 1.0f};

    bool Playing() const { return playing; }
    // Switching off also rests the scale.
    void SetPlaying(bool on);
    // Rests the scale; the pulse goes on while Playing.
    void Stop();
    std::string Name() const;

    void Awake() override;
    void Update() override;

    // Rises from 0 to length and falls back with slope 1, repeating.
    static float PingPong(float value, float length);

private:
    bool playing = false;
};

}  // namespace Vantor
