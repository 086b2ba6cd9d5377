/*
 * Adds the grow and shrink components in Awake and works through the node's active state: Activate
 * just sets it active and leaves the growing to TweenedEnabled::OnEnable.
 */
#include "game/effects/TweenedObjectActivator.h"

#include "engine/core/Node.h"
#include "game/effects/TweenedDisabled.h"
#include "game/effects/TweenedEnabled.h"

namespace Vantor {

void TweenedObjectActivator::Awake() {
    tweenedEnabled = node().AddComponent<TweenedEnabled>();
    tweenedDisabled = node().AddComponent<TweenedDisabled>();
}

void TweenedObjectActivator::Activate() { node().SetActive(true); }

void TweenedObjectActivator::Deactivate() {
    if (playDeacticateAnim && tweenedDisabled) {
        tweenedDisabled->Disable();
        // TweenedDisabled deactivates the node when the shrink ends; falling through would hide it
        // at once.
        return;
    }
    node().SetActive(false);
}

}  // namespace Vantor
