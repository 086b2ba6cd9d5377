#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace Vantor {

// Tells the player when a link could not be opened: shows `message` for a few seconds after
// each failure the system browser reports.
class LinkNotice : public engine::Component {
public:
    engine::Node* message = nullptr;
    float showFor = 3.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void HandleLinkFailed();
    bool Showing() const { return timer > 0; }

private:
    float timer = 0;
};

}  // namespace Vantor
