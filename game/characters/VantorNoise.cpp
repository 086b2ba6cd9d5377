#include "game/characters/VantorNoise.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/characters/VantorController.h"

namespace Vantor {

using engine::Vec3;

namespace {
constexpr float kSlideSqrPixels = 25.0f;  // a finger that slides farther is not holding still
}

void VantorNoise::Awake() {
    if (!vantor) vantor = node().GetComponentInParent<VantorController>();
}

void VantorNoise::Update() {
    const engine::Pointer& pointer = engine::Input::Get().Primary();
    if (pointer.down) {
        Vec3 p = groundPlane.GetPlaneCoord(pointer.position);
        if ((p - node().Position()).SqrLength() < characterTouchRadius * characterTouchRadius) {
            touchTimer = 0.0f;
            activatingTouch = true;
            touchScreenPos = pointer.position;
        }
    }
    // A release keeps the timing: the next touch resumes it if it lands close enough.
    if (!activatingTouch || !pointer.held) return;
    if ((pointer.position - touchScreenPos).SqrLength() > kSlideSqrPixels) {
        activatingTouch = false;
        return;
    }
    touchTimer += engine::Time::deltaTime;
    if (touchTimer > touchActivationTime) {
        activatingTouch = false;
        if (vantor) vantor->OnClicked();
    }
}

}  // namespace Vantor
