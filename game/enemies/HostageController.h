#pragma once
#include "engine/core/Math.h"
#include "game/characters/FollowerCharacter.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace Vantor {

class VantorController;

// A hostage: waits, marked, where it was placed until the Vantor touches it, then trails the
// Vantor at followDistance over the navigation mesh. One hit kills it.
class HostageController : public FollowerCharacter {
public:
    engine::Collider* collider = nullptr;
    engine::Animator* animator = nullptr;
    float followDistance = 1.5f;
    // The character it follows; none while waiting, after StopFollowing and once dead.
    VantorController* Vantor = nullptr;
    bool following = false;  // Vantor is set; kept for the state file

    void Awake() override;
    void Update() override;

    void Follow(VantorController* vantor) override;
    void StopFollowing() override;
    bool IsMoving() const { return moving; }

protected:
    void CustomDie() override;

private:
    void FollowStep();

    engine::Vec3 lastPos{};
    bool moving = false;
};

}  // namespace Vantor
