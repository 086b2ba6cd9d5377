#pragma once
#include "engine/anim/StateBehaviour.h"

namespace engine {
class Node;
}

namespace Vantor {

// Makes the guard behaviour states named in a graph, for the animator on `owner`; each call
// gives new objects, so every guard has its own.
engine::BehaviourFactory MakeEnemyStateFactory(engine::Node* owner);

}  // namespace Vantor
