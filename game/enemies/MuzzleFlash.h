#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

// The muzzle flash of a shot: a short burst of sparks along the node's facing, after which
// the node removes itself. Uses the ParticleSystem on the node (added when missing).
class MuzzleFlash : public engine::Component {
public:
    int count = 8;
    float lifetime = 0.12f;
    float speed = 5.0f;
    float spread = 25.0f;  // degrees either side of the facing
    float size = 0.1f;
    engine::Color color{1.0f, 0.85f, 0.4f, 1.0f};

    void Start() override;
    // Sets a flash made ahead (pooled) as one that has flashed: its particle system there,
    // switched off, with room for its sparks; Start then finds it as on a flash used again.
    static void PrepareCopy(engine::Node& flash);
};

}  // namespace Vantor
