#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/characters/GroundPlane.h"

namespace Vantor {

class VantorController;

// Turns a tap or a drag into a walk to the touched ground point, into the pursuit of the
// first guard within reach of it, or else into a walk onto a waiting hostage within reach. The level switches it off when the Vantor dies or wins.
class VantorInput : public engine::Component {
public:
    bool IsDragging = false;
    VantorController* characterController = nullptr;  // the one on this node when not set

    void Awake() override;
    void Update() override;
    void MoveTo(engine::Vec3 p);

    engine::Vec3 LastCoord() const { return lastCoord; }

private:
    GroundPlane groundPlane;
    engine::Vec3 lastCoord{};
    engine::Vec2 lastMousePos{};
    bool touchOnUi = false;
    bool touchSeen = false;  // this touch went down in a frame this component ran
};

}  // namespace Vantor
