#include "engine/tween/Tween.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
// Frame times summed in floating point land a hair short of the end; a tween that is
// this close counts as finished instead of costing an extra frame.
constexpr double kEndSlack = 1e-5;

float Mix(float a, float b, float e, bool exact) {
    if (exact) return e >= 1.0f ? b : a;
    return a + (b - a) * e;
}
}  // namespace

Tween& Tween::Ease(EaseType type) {
    ease = type;
    return *this;
}

Tween& Tween::Delay(float seconds) {
    delayLeft = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::Loop(LoopType type, int count) {
    loopType = type;
    loopCount = count < 0 ? -1 : (count == 0 ? 1 : count);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Owner(const void* o) {
    owner = o;
    return *this;
}

void Tween::Step(float dt) {
    if (phase == Phase::Done) return;
    if (delayLeft > 0.0f) {
        delayLeft -= dt;
        if (delayLeft > 0.0f) return;
        dt = -delayLeft;  // the rest of this frame already counts as tween time
        delayLeft = 0.0f;
    }
    if (phase == Phase::Waiting) {
        Begin();
        if (phase == Phase::Done) return;
    }
    elapsed += dt;
    if (ReachedEnd()) {
        Finish();
        return;
    }
    Apply(EasedAt(elapsed), false);
}

void Tween::Begin() {
    phase = Phase::Running;
    if (!readFrom) return;
    Vec3 start = readFrom();
    to = relative ? start + to : to;
    from = start;
}

void Tween::Finish() {
    // A ping-pong cycle ends back at the start.
    bool backAtStart = loopType == LoopType::PingPong;
    Apply(backAtStart ? 0.0f : 1.0f, true);
    if (phase == Phase::Done) return;  // cancelled from inside the last update
    phase = Phase::Done;
    auto callback = std::move(onComplete);
    if (callback) callback();
}

void Tween::Apply(float eased, bool exact) {
    if (isVector) {
        if (onVector)
            onVector({Mix(from.x, to.x, eased, exact), Mix(from.y, to.y, eased, exact),
                      Mix(from.z, to.z, eased, exact)});
    } else if (onFloat) {
        onFloat(Mix(from.x, to.x, eased, exact));
    }
}

bool Tween::ReachedEnd() const {
    if (time <= 0.0f) return true;
    if (loopType != LoopType::None && loopCount < 0) return false;
    int legs = loopType == LoopType::None ? 1 : loopCount * (loopType == LoopType::PingPong ? 2 : 1);
    return elapsed >= static_cast<double>(legs) * time - kEndSlack;
}

float Tween::EasedAt(double t) const {
    double legs = t / time;
    double leg = std::floor(legs);
    float p = static_cast<float>(legs - leg);
    bool goingBack = loopType == LoopType::PingPong && static_cast<long long>(leg) % 2 == 1;
    // The way back mirrors the way out, so the motion is continuous at the turn.
    return EvaluateEase(ease, goingBack ? 1.0f - p : p);
}

}  // namespace engine
