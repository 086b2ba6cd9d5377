#include "game/characters/ArrowTip.h"

#include "engine/core/Node.h"

namespace Vantor {

using engine::Vec3;

void ArrowTip::Show(Vec3 position, Vec3 direction) {
    pos = position;
    dir = direction;
    node().SetActive(true);
    Place();
}

void ArrowTip::Hide() { node().SetActive(false); }

bool ArrowTip::Visible() const { return node().ActiveSelf(); }

void ArrowTip::Place() {
    node().SetPosition(pos);
    // Looking along a zero direction keeps the current facing.
    if (Vec3{dir.x, 0.0f, dir.z}.SqrLength() > 1e-12f) node().SetYaw(engine::DirectionToYaw(dir));
}

}  // namespace Vantor
