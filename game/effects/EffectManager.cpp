/*
 * Gives a hostage a child node as its mark, 2.2 above the passed position; as a child it moves
 * along with the hostage.
 */
#include "game/effects/EffectManager.h"

#include "engine/core/Node.h"
#include "game/enemies/HostageController.h"

namespace Vantor {

void EffectManager::PlaceHostageMarkEffect(engine::Vec3 position, HostageController* hostage) {
    engine::Node* mark = hostage->node().CreateChild("MarkEffect");
    mark->SetPosition(position + engine::Vec3{0, 2.2f, 0});
}

void EffectManager::PlayKilledAnimationEffect(int, engine::Vec3) {}

}  // namespace Vantor
