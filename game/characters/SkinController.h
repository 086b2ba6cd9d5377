#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/model/settings/SkinSettings.h"
#include "game/model/settings/VantorSettings.h"
#include "game/progression/SkinStats.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace Vantor {

// Dresses the Vantor in the profile's active skin when it is made: the skin's model under
// skinContainer. It knows nothing of its wearer: the Vantor asks it what the worn skin makes of
// its figures (`StatsFor`) and applies them itself. A Vantor keeps its look while it exists; a
// newly chosen skin shows on the next one.
class SkinController : public engine::Component {
public:
    engine::Node* skinContainer = nullptr;
    std::string skinContainerName = "Skin";
    engine::Animator* CharacterAnimation = nullptr;

    void Awake() override { Dress(); }
    // Puts on the active skin once; the Vantor calls it too, so the wake order does not matter.
    void Dress();
    void ApplySkinVisual(const SkinDefinition& skinDef);
    // Full hit points on the current level and walking speed of the worn skin (the active one
    // when none is worn) for a Vantor with these base figures.
    SkinStats StatsFor(const VantorSettings& base) const;

    const std::string& WornSkin() const { return wornSkin; }

private:
    std::string wornSkin;
    bool dressed = false;
};

}  // namespace Vantor
