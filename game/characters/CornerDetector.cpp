/*
 * Casts four rays along the world axes and, when two neighbouring sides are blocked, turns the
 * character towards the opposite diagonal. Check acts only when called; Awake supplies the
 * character.
 */
#include "game/characters/CornerDetector.h"

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/characters/CharacterController.h"
#include "game/characters/MovingComponent.h"

namespace Vantor {

using engine::Vec3;

void CornerDetector::Awake() {
    if (!character) character = node().GetComponentInParent<CharacterController>();
}

void CornerDetector::Check() {
    // The player is still steering.
    if (engine::Input::Get().Primary().held) return;
    if (!character || !character->movingComponent) return;
    Vec3 from = node().Position();
    auto wall = [&](Vec3 dir) {
        engine::PhysicsHit hit;
        return engine::Physics::Get().Raycast(from, dir, maxDistance, engine::Layers::Everything, hit);
    };
    bool north = wall({0, 0, 1}), east = wall({1, 0, 0}), south = wall({0, 0, -1}), west = wall({-1, 0, 0});
    Vec3 offset;
    // Pairs are tried in order, so in a dead end with north, east and south blocked the first
    // match gives (-1, 0, -1). Opposite walls alone, such as north and south, match nothing.
    if (north && east)
        offset = {-1, 0, -1};
    else if (east && south)
        offset = {-1, 0, 1};
    else if (south && west)
        offset = {1, 0, 1};
    else if (north && west)
        offset = {1, 0, -1};
    else
        return;
    character->movingComponent->FaceTo2D(character->node().Position() + offset, rotateSpeed);
}

}  // namespace Vantor
