#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/model/settings/SkinSettings.h"
#include "game/model/settings/VantorSettings.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace Vantor {

class VantorController;

// Dresses the Vantor in the profile's active skin when it is made: the skin's model under
// skinContainer, and the skin's hit points and speed on the controller. A Vantor keeps its
// look while it exists; a newly chosen skin shows on the next one.
class SkinController : public engine::Component {
public:
    const VantorSettings* vantorSettings = nullptr;  // the owning controller's when not set
    engine::Node* skinContainer = nullptr;
    std::string skinContainerName = "Skin";
    engine::Animator* CharacterAnimation = nullptr;

    void Awake() override;
    void ApplySkinVisual(const SkinDefinition& skinDef);
    void ApplySkinData(const SkinDefinition& skinDef);
    // Full hit points of the worn skin again, and its speed.
    void Revive();

    const std::string& WornSkin() const { return wornSkin; }
    // The speed last given to the moving component.
    float Speed() const { return speed; }

private:
    VantorController* Owner() const;
    std::string wornSkin;
    float speed = 0.0f;
};

}  // namespace Vantor
