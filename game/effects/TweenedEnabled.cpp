/*
 * On enable, sets the node to startScale at once, then tweens it to full scale in 0.2 seconds. The
 * component's running tween is cancelled first, so two of its own do not write the scale together.
 */
#include "game/effects/TweenedEnabled.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

void TweenedEnabled::OnEnable() {
    engine::Node& n = node();
    n.localScale = startScale;
    auto& tweens = engine::Tweens::Get();
    tweens.CancelAll(this);
    engine::Ref<engine::Node> target(&n);
    tweens
        .Vector(startScale, engine::Vec3{1, 1, 1}, 0.2f,
                [target](engine::Vec3 s) {
                    if (target) target->localScale = s;
                })
        .Ease(engine::EaseType::EaseOutBack)
        .Owner(this);
}

void TweenedEnabled::OnDestroy() { engine::Tweens::Get().CancelAll(this); }

}  // namespace Vantor
