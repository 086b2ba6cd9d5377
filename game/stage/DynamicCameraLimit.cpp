/*
 * Rescales the box's width every frame, so a resized screen takes effect at the next Update.
 */
#include "game/stage/DynamicCameraLimit.h"

#include "engine/core/ScreenSize.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace Vantor {

float DynamicCameraLimit::BoxWidth() const {
    engine::Vec2 screen = engine::World::Current().Get<engine::ScreenSize>().size;
    // At 540 by 1200: 0.5625 / 0.45 * 1.41 = 1.7625.
    return defaultAspect / (screen.x / screen.y) * defaultBoxSize;
}

void DynamicCameraLimit::Update() {
    if (box) box->size.x = BoxWidth();
}

}  // namespace Vantor
