/*
 * Each Update turns elapsed time into progress, then into a height and a text alpha, and at full
 * progress removes the effect.
 */
#include "game/effects/FloatUpAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/AnimationEffect.h"

namespace Vantor {

void FloatUpAnimation::Update() {
    // Keeps Finish to a single call should another Update follow it.
    if (finished) return;
    elapsed += engine::Time::deltaTime;
    float t = std::min(Progress(), 1.0f);
    // Halfway through, 1 - 0.5 * 0.5 = 0.75, so a height of 1.5 has already risen 1.125.
    float ease = 1.0f - (1.0f - t) * (1.0f - t);  // fast start, gentle stop
    float target = height * ease;
    node().localPosition.y += target - risen;
    risen = target;
    // Fully visible for the first half, then gone by the end.
    float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    std::vector<engine::WorldText*> texts;
    node().GetComponentsInChildren(texts, true);
    for (auto* text : texts) text->color.a = alpha;
    if (t >= 1.0f) Finish();
}

void FloatUpAnimation::Finish() {
    finished = true;
    // Without an AnimationEffect the node still has to go, so it is destroyed directly.
    if (auto* effect = node().GetComponent<AnimationEffect>())
        effect->HandleAnimatiobnFinished();
    else
        world().Destroy(&node());
}

}  // namespace Vantor
