#include "game/screens/KeysPanelController.h"

#include "engine/core/Node.h"
#include "game/effects/ITweenCgAlpha.h"

namespace Vantor {

void KeysPanelController::Awake() {
    if (cgTween) cgTween->TweenTo(0, 0, 0);
}

void KeysPanelController::KeyCollected(int keysCount) {
    node().SetActive(true);
    SetKeysCount(keysCount);
    StartRoutine(Show());
}

void KeysPanelController::SetKeysCount(int count) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) keys[i]->SetActive(static_cast<int>(i) < count);
}

// A second key during the display restarts the fade-in; the first routine still hides the
// panel on its own schedule.
engine::Routine KeysPanelController::Show() {
    if (cgTween) cgTween->TweenTo(0, 1, 0.2f);
    co_await engine::WaitSeconds{4.0};
    if (cgTween) cgTween->TweenTo(1, 0, 0.2f);
    co_await engine::WaitSeconds{0.2};
    node().SetActive(false);
}

}  // namespace Vantor
