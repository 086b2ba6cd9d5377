/*
 * Keeps a component's life flags and hands the timed work to the current World, passing the
 * component itself so that routines and delayed calls are tied to it.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// Leaves owner, wakeOrder and listSlots as they are, and drops the routine handles without asking
// the world to stop them.
void Component::BeginNewLife(bool enable) {
    enabled = enable;
    awoken = false;
    started = false;
    enabledCalled = false;
    destroyed = false;
    routines.clear();
}

World& Component::world() const { return World::Current(); }

// An override should not call this base version, since reaching it is what reports the hook as not
// overridden.
void Component::Update() { World::NoteDefaultHook(); }
void Component::LateUpdate() { World::NoteDefaultHook(); }

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner && owner->ActiveInHierarchy() && owner->IsLive();
}

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // The flag is already stored, so a component that is inactive or not yet awoken changes state
    // without a wake or sleep call.
    if (!owner || !owner->IsLive() || !owner->ActiveInHierarchy() || !awoken) return;
    if (on)
        world().WakeComponent(*this);
    else
        world().SleepComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().AddRoutine(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& routine) {
    if (routine) world().StopRoutine(routine);
}

void Component::StopAllRoutines() {
    // Walks a copy, so the loop stays valid even if stopping a routine alters the member list.
    auto mine = routines;
    for (auto& r : mine) world().StopRoutine(r);
    routines.clear();
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    world().AddDelayedCall(*this, name, delay, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { world().CancelDelayedCalls(this, &name); }

// A null name, rather than an empty one, asks for no match by name.
void Component::CancelInvoke() { world().CancelDelayedCalls(this, nullptr); }

bool Component::IsInvoking(const std::string& name) const { return world().HasDelayedCall(this, name); }

}  // namespace engine
