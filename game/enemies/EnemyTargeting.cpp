/*
 * Picks the node a guard can fire at, testing candidates for distance and visibility on the ground
 * plane. The first hostage in list order that passes wins, not the nearest, and the Vantor is
 * tested last. A dead Vantor ends the search at once, hostages included.
 */
#include "game/enemies/EnemyTargeting.h"

#include "engine/core/Node.h"
#include "game/characters/HostageContainer.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/characters/FollowerCharacter.h"
#include "game/model/Utils.h"

namespace Vantor {

using engine::Vec3;

engine::Node* EnemyTargeting::GetShootableTargetForEnemy(const EnemyController& enemy, const VantorController& vantor) {
    if (!vantor.IsAlive()) return nullptr;
    Vec3 g = enemy.node().Position();
    float range = enemy.settings->WeaponDistance;
    auto shootable = [&](const engine::Node& target) {
        Vec3 p = target.Position();
        // Squares are compared: with a range of 3, a target exactly 3 away fails 9 < 9.
        return Utils::GetSqrDistance2D(g, p) < range * range &&
               Utils::IsVisible({g.x, 0.3f, g.z}, {p.x, 0.3f, p.z}, target.tag, range);
    };
    if (vantor.hostageContainer)
        for (FollowerCharacter* h : vantor.hostageContainer->Hostages)
            if (h->IsAlive() && shootable(h->node())) return &h->node();
    if (shootable(vantor.node())) return &vantor.node();
    return nullptr;
}

}  // namespace Vantor
