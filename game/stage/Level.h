#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavBuildInput.h"

namespace Vantor {

// The top node of every level scene. At creation it sets the ambient light, makes every
// collider below it solid and builds the level's navigation mesh from its floor and walls.
class Level : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // The boxes the mesh is built from: box colliders below root tagged "Floor" are walked on,
    // those on the Wall layer cut it; inactive ones count too. Tools build the same mesh with it.
    static engine::NavBuildInput NavInput(const engine::Node& root);
};

}  // namespace Vantor
