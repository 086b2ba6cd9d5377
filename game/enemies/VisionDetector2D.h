#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/model/settings/EnemySettings.h"

namespace engine {
class Node;
}

namespace Vantor {

class VantorController;

// Decides each frame whether the Vantor, or a hostage following it, stands in the guard's
// sector and is not hidden, and reports when such a detection starts and ends. Both events
// carry the Vantor's node. A Vantor under revive protection, and its hostages, are not seen:
// the guards lose sight of them until the protection ends.
class VisionDetector2D : public engine::Component {
public:
    engine::Event<engine::Node*> DetectionStarted;
    engine::Event<engine::Node*> DetectionFinished;
    // The guard type's record, given by EnemyController::Init: the sector reaches VisionAngle
    // degrees to each side of the facing (twice the drawn fan) and VisionRange far. Without one
    // nothing is detected.
    std::shared_ptr<const EnemySettings> settings;
    float Angle() const { return settings ? settings->VisionAngle : 0.0f; }
    float Range() const { return settings ? settings->VisionRange : 0.0f; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool IsDetecting() const { return detected; }
    // The sector and ray test of a detection, quietly, without changing its state.
    bool InSight(const engine::Node& target) const;

private:
    VantorController* FindVantor();
    engine::Node* VantorNode() const;
    bool Sees(const engine::Node& target) const;

    engine::Ref<VantorController> vantor;
    bool detected = false;
    std::vector<engine::Node*> possibleTargets;
};

}  // namespace Vantor
