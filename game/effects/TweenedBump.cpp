#include "game/effects/TweenedBump.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

using engine::EaseType;
using engine::Vec3;

void TweenedBump::Awake() {
    if (!targetGo) targetGo = &node();
}

void TweenedBump::OnDestroy() { engine::Tweens::Get().CancelAll(this); }

void TweenedBump::Play() {
    engine::Node* target = targetGo;
    auto& tweens = engine::Tweens::Get();
    tweens.CancelAll(this);
    target->localScale = {1, 1, 1};
    auto setScale = [target](Vec3 s) { target->localScale = s; };
    auto current = [target] { return target->localScale; };
    float half = time * 0.5f;
    tweens.Vector(current, bumpedScale, half, setScale).Ease(EaseType::EaseOutBack).Owner(this);
    tweens.Vector(current, Vec3{1, 1, 1}, half, setScale).Ease(EaseType::Linear).Delay(half).Owner(this);
}

}  // namespace Vantor
