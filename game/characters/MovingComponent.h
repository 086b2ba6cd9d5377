#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Vantor {

// The one movement interface of every character, with the shared smooth turning.
class MovingComponent : public engine::Component {
public:
    engine::Event<> MovingFinished;
    float rotateSpeed = 720.0f;
    engine::Vec3 targetLookDir{};
    float currentRotateSpeed = 0.0f;

    virtual bool MoveTo(engine::Vec3 pos) = 0;
    virtual bool MoveToNearest(engine::Vec3 pos) = 0;
    virtual void SetMoveSpeed(float speed) = 0;
    virtual void Stop() = 0;
    virtual void StartMoving() = 0;
    virtual void WarpToPosition(engine::Vec3 pos) = 0;
    virtual engine::Vec3 GetVelocity() const = 0;
    virtual bool IsMoving() const = 0;

    void Awake() override;
    void Update() override { Step(); }

    void FaceTo2D(engine::Vec3 pos, float customRotateSpeed);
    engine::Vec3 RotateBy2D(float angle, float customRotateSpeed);

protected:
    // The per-frame step.
    virtual void Step() { Turn(); }
    // Turns toward the look target by at most currentRotateSpeed * frame time degrees.
    void Turn();
};

}  // namespace Vantor
