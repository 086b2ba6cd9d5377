/*
 * Sets up a level when its component wakes: ambient light first, then solid colliders, then the
 * navigation mesh built from what NavInput gathers. The mesh belongs to the shared Navigation
 * object, so it stays until OnDestroy clears it.
 */
#include "game/stage/Level.h"

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "engine/render/SceneLighting.h"
#include "game/model/settings/GameSettings.h"

namespace Vantor {

using engine::Collider;

void Level::Awake() {
    if (const GameSettings* s = GameSettings::Instance())
        engine::World::Current().Get<engine::SceneLighting>().ambientLight = s->Visual.AmbientLightColor;

    std::vector<Collider*> colliders;
    node().GetComponentsInChildren(colliders, true);
    for (Collider* c : colliders) c->SetTrigger(false);
    std::string error;
    // A failed build is only logged; Awake still finishes and the level stays loaded.
    if (!engine::Navigation::Get().Build(NavInput(node()), &error))
        engine::Log::Error("Level '" + node().name + "' navigation mesh could not be built: " + error);
}

engine::NavBuildInput Level::NavInput(const engine::Node& root) {
    std::vector<Collider*> colliders;
    root.GetComponentsInChildren(colliders, true);
    engine::NavBuildInput input;
    for (Collider* c : colliders) {
        if (c->shape != Collider::Shape::Box) continue;
        // NavBox takes half extents, so a box 4 wide is passed as 2.
        engine::NavBox box{c->WorldCenter(), c->WorldSize() * 0.5f, c->node().Yaw()};
        // The layer is tested first, so a Wall box tagged "Floor" still counts as a wall.
        if (c->node().layer == engine::Layers::Wall)
            input.Walls.push_back(box);
        else if (c->node().tag == "Floor")
            input.Floors.push_back(box);
    }
    return input;
}

void Level::OnDestroy() { engine::Navigation::Get().Clear(); }

}  // namespace Vantor
