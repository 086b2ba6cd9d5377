#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace Vantor {

// The first scene: asks for consent once, then moves on to the boot scene.
class ConsentController : public engine::Component {
public:
    engine::Node* consentScreen = nullptr;
    engine::Node* loading = nullptr;

    void Awake() override;
    void HandleAgree();
    void HandleTermsOfUseButton();
    void HandlePrivacyPolicyButton();
    void LoadBootScene();
};

}  // namespace Vantor
