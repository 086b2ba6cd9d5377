#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/EaseType.h"

namespace engine {

// Restart replays from -> to; PingPong plays from -> to -> from (one cycle = two legs).
enum class LoopType { None, Restart, PingPong };

// One running interpolation, owned by a TweenService. The reference returned on creation
// is for chaining settings at once; keep Id() to refer to the tween later, since the
// service frees finished and cancelled tweens on its next Update.
class Tween {
public:
    using FloatCallback = std::function<void(float)>;
    using VectorCallback = std::function<void(Vec3)>;

    int Id() const { return id; }

    Tween& Ease(EaseType type);
    // Seconds to wait before the first step; no callback runs while waiting.
    Tween& Delay(float seconds);
    // count = number of cycles, -1 for endless. An endless tween never completes.
    Tween& Loop(LoopType type, int count = -1);
    Tween& OnComplete(std::function<void()> callback);
    // Groups tweens for CancelAll / IsTweening; usually the object being animated.
    Tween& Owner(const void* owner);

    const void* GetOwner() const { return owner; }
    bool IsDone() const { return phase == Phase::Done; }

private:
    friend class TweenService;
    enum class Phase { Waiting, Running, Done };

    Tween(int id, float time, EaseType ease) : id(id), time(time), ease(ease) {}

    void Step(float dt);
    void Begin();
    void Finish();
    void Apply(float eased, bool exact);
    bool ReachedEnd() const;
    float EasedAt(double t) const;

    int id;
    float time;
    EaseType ease;
    float delayLeft = 0.0f;
    LoopType loopType = LoopType::None;
    int loopCount = 1;
    const void* owner = nullptr;
    Phase phase = Phase::Waiting;
    double elapsed = 0.0;

    // Floats travel in from.x / to.x so both kinds share one stepping path.
    bool isVector = false;
    Vec3 from;
    Vec3 to;
    std::function<Vec3()> readFrom;  // when set, the start is read as the tween begins
    bool relative = false;           // with readFrom: to holds the offset until Begin
    FloatCallback onFloat;
    VectorCallback onVector;
    std::function<void()> onComplete;
};

}  // namespace engine
