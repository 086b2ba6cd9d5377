#pragma once
#include <vector>

#include "game/characters/MovingComponent.h"

namespace Vantor {

class VantorArrow;

// The Vantor's movement: walks a navigation path corner by corner, easing halfway toward
// each frame's target, and draws the rest of the path on the floor.
class ManualMoving : public MovingComponent {
public:
    VantorArrow* arrow = nullptr;  // on the same node when not set
    float moveSpeed = 6.0f;

    void Awake() override;
    bool MoveTo(engine::Vec3 pos) override;
    bool MoveToNearest(engine::Vec3 pos) override;
    void SetMoveSpeed(float speed) override;
    void Stop() override;
    void StartMoving() override {}
    void WarpToPosition(engine::Vec3 pos) override;
    engine::Vec3 GetVelocity() const override;
    bool IsMoving() const override { return moving; }

    const std::vector<engine::Vec3>& Path() const { return path; }
    int PathIndex() const { return pathIndex; }
    engine::Vec3 TargetPosition() const { return targetPosition; }

protected:
    void Step() override;

private:
    // Plans from where the character stands to an already aligned point.
    bool StartPath(engine::Vec3 aligned);
    void Walk();
    void ClearArrow();

    std::vector<engine::Vec3> path;
    int pathIndex = -1;
    bool moving = false;
    engine::Vec3 targetPosition{};
};

}  // namespace Vantor
