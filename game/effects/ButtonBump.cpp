#include "game/effects/ButtonBump.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

void ButtonBump::PlayButtonDown() { ScaleTo(DownScale); }

void ButtonBump::PlayButtonUp() { ScaleTo({1, 1, 1}); }

// A release replaces a press still shrinking, so the two never pull against each other.
void ButtonBump::ScaleTo(engine::Vec3 scale) {
    auto& tweens = engine::Tweens::Get();
    tweens.CancelAll(this);
    engine::Ref<engine::Node> target(&node());
    tweens
        .Vector([target] { return target ? target->localScale : engine::Vec3{1, 1, 1}; }, scale, 0.1f,
                [target](engine::Vec3 s) {
                    if (target) target->localScale = s;
                })
        .Ease(engine::EaseType::Linear)
        .Owner(this);
}

void ButtonBump::OnDestroy() { engine::Tweens::Get().CancelAll(this); }

}  // namespace Vantor
