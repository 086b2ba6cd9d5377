#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace Vantor {

class VantorController;

// Decides each frame whether the Vantor, or a hostage following it, stands in the guard's
// sector and is not hidden, and reports when such a detection starts and ends. Both events
// carry the Vantor's node.
class VisionDetector2D : public engine::Component {
public:
    engine::Event<engine::Node*> DetectionStarted;
    engine::Event<engine::Node*> DetectionFinished;
    float vision_angle = 30.0f;  // half-opening of the sector, degrees
    float vision_range = 3.0f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool IsDetecting() const { return detected; }

private:
    VantorController* FindVantor();
    engine::Node* VantorNode() const;
    bool Sees(const engine::Node& target) const;

    engine::Ref<VantorController> vantor;
    bool detected = false;
    std::vector<engine::Node*> possibleTargets;
};

}  // namespace Vantor
