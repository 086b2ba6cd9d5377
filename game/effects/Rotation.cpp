/*
 * Adds speed, scaled by one component of the normalized axes, to localYaw, so a tilted axis turns
 * slower: {0, 1, 1} gives about 0.71 of speed.
 */
#include "game/effects/Rotation.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"

namespace Vantor {

void Rotation::Update() {
    engine::Vec3 axis = axes.Normalized();
    float share = node().GetComponent<engine::UiRect>() ? axis.z : axis.y;
    node().localYaw += speed * engine::Time::deltaTime * share;
}

}  // namespace Vantor
