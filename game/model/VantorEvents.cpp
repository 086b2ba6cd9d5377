/*
 * Publishes the hub through a static pointer and keeps its node across scene loads.
 */
#include "game/model/VantorEvents.h"

#include "engine/core/World.h"

namespace Vantor {

void VantorEvents::Awake() {
    Instance = this;
    world().DontDestroyOnLoad(&node());
}

void VantorEvents::OnDestroy() {
    // Another hub may have replaced the pointer since; it must then stay.
    if (Instance == this) Instance = nullptr;
}

}  // namespace Vantor
