/*
 * Tweens the node's scale from its present value to zero in 0.2 seconds, then sets the node
 * inactive from the completion callback. The component owns the tween, so a repeated Disable
 * replaces a running shrink and OnDestroy cancels it.
 */
#include "game/effects/TweenedDisabled.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

void TweenedDisabled::Disable() {
    auto& tweens = engine::Tweens::Get();
    tweens.CancelAll(this);
    engine::Ref<engine::Node> target(&node());
    engine::Ref<TweenedDisabled> self(this);
    tweens
        .Vector([target] { return target ? target->localScale : engine::Vec3{}; }, engine::Vec3{0, 0, 0}, 0.2f,
                [target](engine::Vec3 s) {
                    if (target) target->localScale = s;
                })
        .Ease(engine::EaseType::EaseInBack)
        .OnComplete([self] {
            if (self) self->OnComplete();
        })
        .Owner(this);
}

void TweenedDisabled::OnComplete() { node().SetActive(false); }

void TweenedDisabled::OnDestroy() { engine::Tweens::Get().CancelAll(this); }

}  // namespace Vantor
