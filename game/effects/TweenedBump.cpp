/*
 * Plays a two-part scale tween on targetGo, or on its own node. Prepare builds the read and write
 * callbacks once per target. Play cancels the tweens this component owns before it queues the next
 * pair, and OnDestroy cancels them for good.
 */
#include "game/effects/TweenedBump.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

using engine::EaseType;
using engine::Vec3;

void TweenedBump::Awake() { Prepare(); }

void TweenedBump::OnDestroy() { engine::Tweens::Get().CancelAll(this); }

// Also run from Play: a bump on a panel that was never active has not woken yet.
void TweenedBump::Prepare() {
    if (!targetGo) targetGo = &node();
    if (target.Get() == targetGo && readScale) return;
    target = targetGo;
    engine::Ref<engine::Node> t = target;
    readScale = [t] { return t ? t->localScale : Vec3{1, 1, 1}; };
    writeScale = [t](Vec3 s) {
        if (t) t->localScale = s;
    };
}

void TweenedBump::Play() {
    Prepare();
    if (!target) return;
    auto& tweens = engine::Tweens::Get();
    tweens.CancelAll(this);
    target->localScale = {1, 1, 1};
    float half = time * 0.5f;
    tweens.Vector(readScale, bumpedScale, half, writeScale).Ease(EaseType::EaseOutBack).Owner(this);
    // Waits for the swell to end: with time 0.2 it starts at 0.1 and lasts another 0.1.
    tweens.Vector(readScale, Vec3{1, 1, 1}, half, writeScale).Ease(EaseType::Linear).Delay(half).Owner(this);
}

}  // namespace Vantor
