#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// The top node of every level scene. At creation it sets the ambient light, makes every
// collider below it solid and builds the level's navigation mesh from its floor and walls.
class Level : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Vantor
