/*
 * Runs a countdown that switches the follow camera's noise gains on and off. Shake only sets the
 * timer; Update writes the gains.
 */
#include "game/stage/CameraShake.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/stage/FollowCamera.h"

namespace Vantor {

void CameraShake::Start() {
    if (!vc) vc = world().FindComponent<FollowCamera>();
    noise = vc;  // the follow camera carries its own noise gains
}

void CameraShake::Shake() { shakeTimer = ShakeDuration; }

void CameraShake::Update() {
    if (engine::Input::Get().Keys().Pressed(engine::Key::S)) Shake();  // try the shake at the keyboard
    FollowCamera* camera = noise.Get();
    if (!camera) return;
    if (shakeTimer > 0.0f) {
        camera->noiseAmplitude = ShakeAmplitude;
        camera->noiseFrequency = ShakeFrequency;
        // With 0.25 s and frames of 0.1 s, three frames shake and the fourth clears the gains.
        shakeTimer -= engine::Time::deltaTime;
    } else {
        // Rewrites zero on every idle frame, so gains set elsewhere do not last.
        shakeTimer = 0.0f;
        camera->noiseAmplitude = 0.0f;
        camera->noiseFrequency = 0.0f;
    }
}

}  // namespace Vantor
