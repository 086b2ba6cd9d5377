#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vantor {

class FollowCamera;

// Shakes the follow camera for ShakeDuration seconds by driving its noise gains; a new
// shake during one restarts it at full length.
class CameraShake : public engine::Component {
public:
    FollowCamera* vc = nullptr;  // null: the scene's follow camera, looked up when first active
    float ShakeAmplitude = 0.25f;
    float ShakeFrequency = 30.0f;
    float ShakeDuration = 0.25f;

    void Start() override;
    void Update() override;
    void Shake();
    float ShakeTimer() const { return shakeTimer; }

private:
    engine::Ref<FollowCamera> noise;
    float shakeTimer = 0.0f;
};

}  // namespace Vantor
