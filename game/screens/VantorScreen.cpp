/*
 * Shows and hides a panel by switching its node and driving the alpha and input of its canvas
 * group. Each call runs the subclass hook first, while the node still has its earlier state.
 * Tweens are owned by the screen, so a new transition or the destruction of the component can
 * cancel them together.
 */
#include "game/screens/VantorScreen.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Vantor {

void VantorScreen::Awake() {
    if (!cg) cg = node().GetComponent<engine::CanvasGroup>();
}

void VantorScreen::OnDestroy() { engine::Tweens::Get().CancelAll(this); }

void VantorScreen::Show(bool useAnim) {
    CustomOpen();
    node().SetActive(true);
    if (!cg) return;
    auto& tweens = engine::Tweens::Get();
    // A hide still fading would otherwise end later and switch the node off again through
    // Hide_complete.
    tweens.CancelAll(this);
    if (!useAnim) {
        cg->alpha = 1.0f;
        cg->interactable = true;
        return;
    }
    // The fade starts at 0 whatever the alpha was; input waits for its end.
    Change_alpha(0.0f);
    tweens.Value(0.0f, 1.0f, 0.0f, [this](float v) { Change_alpha(v); })
        .OnComplete([this] { Show_complete(); })
        .Owner(this);
}

void VantorScreen::Hide(bool useAnim) {
    CustomHide();
    auto& tweens = engine::Tweens::Get();
    tweens.CancelAll(this);
    if (!useAnim || !cg) {
        node().SetActive(false);
        if (cg) {
            cg->alpha = 0.0f;
            cg->interactable = false;
        }
        return;
    }
    cg->interactable = false;
    // Starts from the current alpha: a hide called at 0.4 runs from 0.4 to 0 without a jump. The
    // node stays active until Hide_complete.
    tweens.Value(cg->alpha, 0.0f, 0.3f, [this](float v) { Change_alpha(v); })
        .OnComplete([this] { Hide_complete(); })
        .Owner(this);
}

void VantorScreen::Change_alpha(float value) {
    if (cg) cg->alpha = value;
}

void VantorScreen::Show_complete() {
    if (cg) cg->interactable = true;
}

void VantorScreen::Hide_complete() { node().SetActive(false); }

}  // namespace Vantor
