#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// Put on a level's "Walls" node: when created it makes every drawn wall below it a solid,
// tagged obstacle. Each object with a mesh renderer gets a static box collider of the
// renderer's size when it has no collider (a renderer without a footprint, like a group's,
// gets none), the tag "Wall" and the "Wall" layer. Colliders below it that already sit on
// the "Wall" layer get the tag too, so that undrawn outer walls stop bullets as well.
class WallContainer : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Vantor
