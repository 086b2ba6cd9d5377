#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Vantor {

// A marker that carries a request across a scene load.
class SceneParams : public engine::Component {
public:
    void Awake() override { world().DontDestroyOnLoad(&node()); }
};

// Asks the game scene to start the level at once, without the main menu.
class ReplayLevelParam : public SceneParams {};

}  // namespace Vantor
