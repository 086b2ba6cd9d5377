#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Vantor {

// Widens the camera's limiting box on screens narrower than the design aspect; the screen's
// size is the world's engine::ScreenSize, which the front end keeps up to date.
class DynamicCameraLimit : public engine::Component {
public:
    engine::Collider* box = nullptr;
    float defaultAspect = 540.0f / 960.0f;
    float defaultBoxSize = 1.41f;

    void Update() override;
    float BoxWidth() const;
};

}  // namespace Vantor
