#include "game/characters/ManualMoving.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/nav/Navigation.h"
#include "game/characters/VantorArrow.h"
#include "game/model/Utils.h"

namespace Vantor {

using engine::Vec3;

namespace {
constexpr float kNearestReach = 1.5f;  // how far a touched point may lie off the mesh
constexpr float kTargetSnap = 2.0f;    // each frame's target is kept on the mesh within this
}  // namespace

void ManualMoving::Awake() {
    // No MovingComponent::Awake: the look target stays zero until the first segment.
    if (!arrow) arrow = node().GetComponent<VantorArrow>();
    path.clear();
    targetPosition = node().Position();
    SetMoveSpeed(moveSpeed);
}

bool ManualMoving::MoveTo(Vec3 pos) { return StartPath(Utils::AlignPositionToGrid(pos)); }

bool ManualMoving::MoveToNearest(Vec3 pos) {
    Vec3 nearest;
    if (!engine::Navigation::Get().NearestPoint(pos, kNearestReach, nearest)) return false;
    return StartPath(Utils::AlignPositionToGrid(nearest));
}

bool ManualMoving::StartPath(Vec3 aligned) {
    // A failed plan leaves the current walk and its drawn path as they are.
    std::vector<Vec3> corners;
    if (!engine::Navigation::Get().FindPath(node().Position(), aligned, corners)) return false;
    path = std::move(corners);
    pathIndex = 0;
    if (arrow) arrow->Show(path);
    return true;
}

void ManualMoving::SetMoveSpeed(float speed) { moveSpeed = speed; }

void ManualMoving::Stop() {
    pathIndex = -1;
    targetPosition = node().Position();
    ClearArrow();
}

void ManualMoving::WarpToPosition(Vec3 pos) {
    Vec3 aligned = Utils::AlignPositionToGrid(pos);
    node().SetPosition(aligned);
    targetPosition = aligned;
}

Vec3 ManualMoving::GetVelocity() const { return node().Forward().Normalized() * moveSpeed; }

void ManualMoving::Step() {
    Turn();
    Walk();
}

void ManualMoving::Walk() {
    Vec3 position = node().Position();
    if (pathIndex == -1 || path.size() < 2) {
        moving = false;
    } else {
        Vec3 a = path[pathIndex];
        Vec3 b = path[pathIndex + 1];
        FaceTo2D(b, -1.0f);
        Vec3 candidate = position + (b - a).Normalized() * (moveSpeed * engine::Time::deltaTime);
        if ((candidate - a).SqrLength() > (b - a).SqrLength()) {
            if (pathIndex < static_cast<int>(path.size()) - 2) {
                pathIndex += 1;
                candidate.x = b.x;
                candidate.z = b.z;
            } else {
                // The last corner is not snapped to: the character eases out where the step ended.
                pathIndex = -1;
                ClearArrow();
                MovingFinished.Invoke();
            }
        }
        targetPosition = {candidate.x, position.y, candidate.z};
        Vec3 onMesh;
        if (engine::Navigation::Get().NearestPoint(targetPosition, kTargetSnap, onMesh)) {
            targetPosition.x = onMesh.x;
            targetPosition.z = onMesh.z;
        }
        moving = true;
    }
    node().SetPosition(Vec3::Lerp(position, targetPosition, 0.5f));
}

void ManualMoving::ClearArrow() {
    if (arrow) arrow->Clear();
}

}  // namespace Vantor
