#pragma once
#include "engine/anim/StateBehaviour.h"

namespace Vantor {

class GuardBody;

// Makes the guard behaviour states named in a graph, acting on `guard`; each call gives new
// objects, so every guard has its own. States made for no guard do nothing.
engine::BehaviourFactory MakeEnemyStateFactory(GuardBody* guard);

}  // namespace Vantor
