/*
 * Owns the tweens and steps them by frame time. New tweens go into one list, or into a second one
 * while Update is stepping, so lookups and cancels search both. Cancelling only marks a tween
 * Done; Sweep, run before and after the stepping loop, frees the Done ones and moves the newly
 * started ones across.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Tween& TweenService::Add(float time) {
    // Tween's constructor is private and open to this class as a friend, which std::make_unique is
    // not.
    auto tween = std::unique_ptr<Tween>(new Tween(nextId++, time, defaultEase));
    auto& list = updating ? started : tweens;
    list.push_back(std::move(tween));
    return *list.back();
}

Tween& TweenService::Value(float from, float to, float time, Tween::FloatCallback onUpdate) {
    Tween& t = Add(time);
    t.from.x = from;
    t.to.x = to;
    t.onFloat = std::move(onUpdate);
    return t;
}

Tween& TweenService::Vector(Vec3 from, Vec3 to, float time, Tween::VectorCallback onUpdate) {
    Tween& t = Add(time);
    t.isVector = true;
    t.from = from;
    t.to = to;
    t.onVector = std::move(onUpdate);
    return t;
}

Tween& TweenService::Vector(std::function<Vec3()> from, Vec3 to, float time, Tween::VectorCallback onUpdate) {
    // The zero start is a placeholder: Tween::Begin overwrites it with what readFrom returns.
    Tween& t = Vector(Vec3{}, to, time, std::move(onUpdate));
    t.readFrom = std::move(from);
    return t;
}

Tween& TweenService::VectorBy(std::function<Vec3()> from, Vec3 offset, float time,
                              Tween::VectorCallback onUpdate) {
    Tween& t = Vector(std::move(from), offset, time, std::move(onUpdate));
    t.relative = true;
    return t;
}

Tween* TweenService::Find(int id) const {
    for (auto* list : {&tweens, &started})
        for (auto& t : *list)
            if (t->id == id && t->phase != Tween::Phase::Done) return t.get();
    return nullptr;
}

bool TweenService::Cancel(int id) {
    Tween* t = Find(id);
    if (!t) return false;
    // Marked, not erased: the caller may be this tween's own callback, and erasing would destroy
    // the function while it runs and shift the list under Update's loop.
    t->phase = Tween::Phase::Done;
    return true;
}

int TweenService::CancelAll(const void* owner) {
    // Null is the owner of every tween that was given none, so matching it would cancel all of
    // those.
    if (!owner) return 0;
    int n = 0;
    for (auto* list : {&tweens, &started})
        for (auto& t : *list)
            if (t->owner == owner && t->phase != Tween::Phase::Done) {
                t->phase = Tween::Phase::Done;
                ++n;
            }
    return n;
}

bool TweenService::IsTweening(const void* owner) const {
    if (!owner) return false;
    for (auto* list : {&tweens, &started})
        for (auto& t : *list)
            if (t->owner == owner && t->phase != Tween::Phase::Done) return true;
    return false;
}

bool TweenService::IsActive(int id) const { return Find(id) != nullptr; }

size_t TweenService::ActiveCount() const {
    size_t n = 0;
    for (auto* list : {&tweens, &started})
        n += std::count_if(list->begin(), list->end(),
                           [](auto& t) { return t->phase != Tween::Phase::Done; });
    return n;
}

void TweenService::Update(float dt) {
    if (updating) {
        Log::Warning("TweenService: Update called from a tween callback, ignored");
        return;
    }
    if (dt < 0.0f) dt = 0.0f;
    Sweep();
    updating = true;
    // Index loop: callbacks only append to `started`, so `tweens` stays put.
    for (size_t i = 0; i < tweens.size(); ++i) tweens[i]->Step(dt);
    updating = false;
    Sweep();
}

void TweenService::Sweep() {
    std::erase_if(tweens, [](auto& t) { return t->phase == Tween::Phase::Done; });
    for (auto& t : started)
        if (t->phase != Tween::Phase::Done) tweens.push_back(std::move(t));
    // The moved-from entries are null and must go before Find or the other loops dereference them;
    // this also frees tweens cancelled before their first step.
    started.clear();
}

}  // namespace engine
