#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Value and vector tweens stepped once per frame.
//
//   service.Vector(scale, bumped, 0.1f, setScale).Ease(EaseType::EaseOutBack).Owner(node);
//
// Each step calls onUpdate with the eased value; a finishing tween calls onUpdate with
// exactly its end value (`to`, or `from` after a ping-pong cycle) and then OnComplete.
// Callbacks may start and cancel tweens freely: a tween started during Update gets its
// first step on the next Update, and a cancelled tween never calls back again, not even
// later in the step that cancelled it.
class TweenService {
public:
    Tween& Value(float from, float to, float time, Tween::FloatCallback onUpdate);
    Tween& Vector(Vec3 from, Vec3 to, float time, Tween::VectorCallback onUpdate);
    // Starts from what `from` returns when the tween begins (after its delay), the way
    // "scale to" and "move to" read the object's current value.
    Tween& Vector(std::function<Vec3()> from, Vec3 to, float time, Tween::VectorCallback onUpdate);
    // Moves by `offset` from the value read when the tween begins.
    Tween& VectorBy(std::function<Vec3()> from, Vec3 offset, float time, Tween::VectorCallback onUpdate);

    bool Cancel(int id);
    int CancelAll(const void* owner);
    bool IsTweening(const void* owner) const;
    bool IsActive(int id) const;
    size_t ActiveCount() const;

    void Update(float dt);

    // Curve for tweens that name none.
    void SetDefaultEase(EaseType type) { defaultEase = type; }
    EaseType DefaultEase() const { return defaultEase; }

private:
    Tween& Add(float time);
    Tween* Find(int id) const;
    void Sweep();

    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<std::unique_ptr<Tween>> started;  // made during Update, stepped from the next
    EaseType defaultEase = EaseType::Linear;
    int nextId = 1;
    bool updating = false;
};

}  // namespace engine
