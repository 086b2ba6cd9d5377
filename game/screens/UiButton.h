#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class Node;
}

namespace Vantor {

class ButtonBump;

// The screens' button: the standard button on the same node plus a press-and-release bump,
// unless dontBump is set.
class UiButton : public engine::Component {
public:
    bool dontBump = false;
    ButtonBump* bump = nullptr;        // found or added at creation, unless dontBump
    engine::Button* button = nullptr;  // the standard button; added when the node has none

    void Awake() override;
    void OnDestroy() override;

    // Gives every button below root (inactive ones too) a UiButton, unless it has one.
    static void AddToButtons(engine::Node& root);

private:
    void HandlePressed();
    void HandleReleased();
};

}  // namespace Vantor
