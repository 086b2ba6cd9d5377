/*
 * Fades by tweening a number into the group's alpha. One callback is stored at a time, so starting
 * a new fade drops the callback of the one it replaces.
 */
#include "game/effects/ITweenCgAlpha.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Vantor {

void ITweenCgAlpha::Awake() {
    if (!cg) cg = node().GetComponent<engine::CanvasGroup>();
}

void ITweenCgAlpha::OnDestroy() { engine::Tweens::Get().CancelAll(this); }

// With time 0.4, a fade from 1 to 0.25 takes 0.75 * 0.4 = 0.3 seconds.
void ITweenCgAlpha::TweenTo(float startAlpha, float dstAlpha, float time, std::function<void()> callback) {
    if (!cg) cg = node().GetComponent<engine::CanvasGroup>();
    onComplete = std::move(callback);
    // Applied at once so the group doesn't show its old alpha until the tween's first step.
    Change_alpha(startAlpha);
    auto& tweens = engine::Tweens::Get();
    tweens.CancelAll(this);  // a new fade replaces one still running
    // The tween's lambdas outlive this call, so they check a Ref and not a bare this.
    engine::Ref<ITweenCgAlpha> self(this);
    auto& tween = tweens
                      .Value(startAlpha, dstAlpha, std::fabs(startAlpha - dstAlpha) * time,
                             [self](float a) {
                                 if (self) self->Change_alpha(a);
                             })
                      .Owner(this);
    if (onComplete)
        tween.OnComplete([self] {
            if (self) self->OnComplete();
        });
}

void ITweenCgAlpha::Change_alpha(float alpha) {
    if (cg) cg->alpha = alpha;
}

void ITweenCgAlpha::OnComplete() {
    // Copied first: the callback may start the next fade and replace it.
    auto callback = onComplete;
    if (callback) callback();
}

}  // namespace Vantor
