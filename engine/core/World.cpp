/*
 * Runs one game world: its frame order, its scenes, and the life of components from waking to
 * destruction, along with routines and delayed calls. Step drives the frame, and other calls
 * mostly queue work (loads, starts, destroys) that a fixed point of the frame picks up. Hooks may
 * change the world while it is being walked, so the loops work on snapshots or swapped queues, or
 * null out list entries instead of erasing them. Components are listed by raw pointer, so Forget
 * must run before one is freed. Game time stands still during a frame and advances at its end.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Set by the constructor and again by each Step, so with several worlds it is the one made or
// stepped last.
World* current = nullptr;
// Slack in seconds for comparing the clock with a due time. A step of 0.7f adds about 0.69999999,
// yet something due at 0.7 still counts as reached on that frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// The clock is published at once, so code that runs before the first Step reads time 0 and frame 0
// and not the values of an earlier world.
World::World() : persistent(std::make_unique<Scene>("DontDestroyOnLoad")), random(Random::LastSeed()) {
    current = this;
    PublishClock(0.0f);
}

World::~World() {
    // Set before any hook runs: ShuttingDown() then answers true in them, and DestroyNow frees
    // nodes instead of handing them to their recyclers.
    shuttingDown = true;
    // Scenes go first, newest first, so that OnDestroy hooks still find the services.
    while (!scenes.empty()) {
        auto& s = scenes.back();
        while (!s->roots.empty()) DestroyNow(s->roots.back().get());
        scenes.pop_back();
    }
    while (!persistent->roots.empty()) DestroyNow(persistent->roots.back().get());
    // Systems are raw pointers, so the list is emptied before the services go.
    systems.clear();
    // Newest first. A service that asks for another one in its constructor is recorded after it,
    // since Get() records a service once it is built, and so it is destroyed before the one it
    // uses.
    for (auto it = serviceOrder.rbegin(); it != serviceOrder.rend(); ++it) services.erase(*it);
    for (auto& r : routines)
        if (!r->done && r->handle) {
            // Marked done as well as freed, because others may still hold this state through a
            // RoutineHandle and must not take the frame for a live one.
            r->done = true;
            r->handle.destroy();
        }
    // Another world may have become current since; that one stays.
    if (current == this) current = nullptr;
}

// Needs a current world: check HasCurrent() first where none may exist.
World& World::Current() { return *current; }
bool World::HasCurrent() { return current != nullptr; }
long World::Frame() const { return frameCount; }
double World::TimeSinceStart() const { return time; }

// Game code reads the clock of the world that runs the frame; each world keeps its own, so two
// worlds stepped in turn see the same times as each would alone.
void World::PublishClock(float dt) const {
    Time::deltaTime = dt;
    Time::time = time;
    Time::frameCount = frameCount;
}

// A kind not seen before starts at 0 through the map's default value, and the number is handed out
// before it is raised.
unsigned World::NextSerial(const std::string& kind) { return serials[kind]++; }

void World::Step(float dt) {
    current = this;
    // The frame number rises at the start of the frame but the time only at its end: with steps of
    // 0.02 the first frame sees frame 1 at time 0, the second sees frame 2 at time 0.02.
    frameCount += 1;
    PublishClock(dt);
    RunStage(Stage::Input, dt);
    // Before StartPending, so that components of a scene loaded in this frame get their Start and
    // first Update in the same frame.
    CompleteSceneLoads();
    StartPending();
    RunStage(Stage::Physics, dt);
    UpdateComponents(false);
    RunDelayedCalls();
    RunRoutines();
    RunStage(Stage::Animators, dt);
    RunStage(Stage::Navigation, dt);
    RunStage(Stage::Tweens, dt);
    UpdateComponents(true);
    // After LateUpdate and before Render, so the render systems no longer meet nodes whose
    // destruction was asked for earlier in the frame.
    ProcessDestroyQueue();
    RunStage(Stage::Render, dt);
    CompactComponents();
    time += dt;
    // Published again so that code running between two frames reads the advanced time.
    PublishClock(dt);
}

void World::RunStage(Stage stage, float dt) {
    auto& snapshot = stageScratch;
    // A copy, since a system's Step may add or remove systems. One added to the stage now running
    // gets its first step in the next frame.
    snapshot.assign(systems.begin(), systems.end());
    for (auto& entry : snapshot) {
        if (entry.first != stage) continue;
        auto& sys = entry.second;  // a plain name: lambdas cannot capture structured bindings on every compiler
        // A system removed by an earlier one in this pass may no longer exist, so the pointer is
        // looked up in the current list before it is called.
        bool stillThere = std::any_of(systems.begin(), systems.end(), [&](auto& p) { return p.second == sys; });
        if (stillThere) sys->Step(dt);
    }
}

void World::AddSystem(Stage stage, System* system) { systems.emplace_back(stage, system); }

void World::RemoveSystem(System* system) {
    // Drops each entry of the system, whatever stages it was added to.
    std::erase_if(systems, [system](auto& p) { return p.second == system; });
}

// ---- scenes ----

void World::RegisterScene(const std::string& name, SceneBuilder builder) { builders[name] = std::move(builder); }

// The same load asked for twice before the frame runs the loads is one load: two replacing
// loads in a row would leave the first one's additive loads behind, beside the second's.
void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    // Both name and mode must match: a Single and an Additive request for the same scene are two
    // loads.
    for (const auto& req : loadRequests)
        if (req.name == name && req.mode == mode) return;
    loadRequests.push_back({name, mode});
}

void World::CompleteSceneLoads() {
    // Builders and hooks may request further loads; the outer loop runs those in another round of
    // the same call.
    while (!loadRequests.empty()) {
        auto requests = std::move(loadRequests);
        loadRequests.clear();
        for (auto& req : requests) {
            auto builder = builders.find(req.name);
            // Checked before anything is unloaded, so an unregistered name without a loader leaves
            // the loaded scenes as they are. A registered builder takes precedence over the
            // loader.
            if (builder == builders.end() && !sceneLoader) {
                Log::Error("Scene '" + req.name + "' couldn't be loaded because it is not registered");
                continue;
            }
            // A replacing load empties the scenes newest first; the persistent scene is not in
            // this list, so its nodes survive.
            if (req.mode == LoadSceneMode::Single) {
                while (!scenes.empty()) {
                    auto& s = scenes.back();
                    while (!s->roots.empty()) DestroyNow(s->roots.back().get());
                    scenes.pop_back();
                }
            }
            // Listed before it is filled, so that ActiveScene() already answers the new scene
            // while the builder runs.
            scenes.push_back(std::make_unique<Scene>(req.name));
            Scene& scene = *scenes.back();
            bool ok = true;
            if (builder != builders.end())
                builder->second(scene);
            else
                ok = sceneLoader(req.name, scene);
            if (!ok) {
                // The loader has said why when the scene exists but is broken.
                Log::Error("Scene '" + req.name + "' couldn't be loaded");
                while (!scene.roots.empty()) DestroyNow(scene.roots.back().get());
                // Found by address instead of being taken for the last entry.
                std::erase_if(scenes, [&](auto& s) { return s.get() == &scene; });
            }
        }
    }
}

// With two loaded scenes of the same name the one loaded first is returned. The persistent scene
// is not searched.
Scene* World::GetScene(const std::string& name) const {
    for (auto& s : scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes) out.push_back(s.get());
    return out;
}

std::vector<Scene*> World::AllScenes() const {
    std::vector<Scene*> out{persistent.get()};
    for (auto& s : scenes) out.push_back(s.get());
    return out;
}

Scene& World::ActiveScene() { return scenes.empty() ? *persistent : *scenes.back(); }

// Survival goes by whole trees: for a nested node its topmost ancestor is moved, with everything
// below it. The node must not be null; one that belongs to no scene is left where it is.
void World::DontDestroyOnLoad(Node* node) {
    while (node->Parent()) node = node->Parent();
    if (node->GetScene() == persistent.get()) return;
    Scene* from = node->GetScene();
    if (!from) return;
    auto owned = from->TakeRoot(node);
    if (!owned) return;
    persistent->roots.push_back(std::move(owned));
    node->AttachTo(persistent.get());
}

Node* World::FindDeep(const std::string& name) const {
    for (auto* s : AllScenes())
        if (auto* n = s->FindDeep(name)) return n;
    return nullptr;
}

// ---- component life ----

void World::Wake(Node& root) {
    if (!root.ActiveInHierarchy()) return;
    // A hook may add nodes, and wake them, while this runs: each depth has its own lists.
    if (wakeDepth == wakeScratch.size()) wakeScratch.emplace_back();
    WakeScratch& scratch = wakeScratch[wakeDepth++];
    std::vector<Node*>& stack = scratch.stack;
    std::vector<Component*>& comps = scratch.components;
    stack.assign(1, &root);
    // Pre-order, children in order: parents wake before their children.
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Checked again at each node because a hook that ran before may have switched it off or
        // destroyed it. Its children are then not visited either.
        if (!n->ActiveInHierarchy() || n->pendingDestroy) continue;
        comps.clear();
        // Copied first, since a hook may add components to this node and so move the vector's
        // storage.
        for (auto& c : n->components) comps.push_back(c.get());
        for (auto* c : comps) WakeComponent(*c);
        // Pushed in reverse so the first child is popped first: children A, B, C go on as C, B, A,
        // and A's whole subtree wakes before B. This comes after the hooks, so children they added
        // are covered too.
        for (size_t i = n->children.size(); i-- > 0;) stack.push_back(n->children[i].get());
    }
    comps.clear();
    --wakeDepth;
}

// Called on the first wake and on later ones. Awake runs once in a component's life between resets
// of its flags, while OnEnable runs again after each OnDisable.
void World::WakeComponent(Component& c) {
    if (c.destroyed || !c.owner || !c.owner->IsLive() || !c.owner->ActiveInHierarchy()) return;
    // A hook may destroy its own component, so after each one this reference is tested before c is
    // touched again.
    Ref<Component> alive(&c);
    if (!c.awoken) {
        // Set before the call, so that a nested Wake from inside Awake does not call it a second
        // time.
        c.awoken = true;
        c.wakeOrder = ++wakes;
        c.listSlots[kLiveList] = live.size();
        live.push_back(&c);
        c.Awake();
        if (!alive || c.destroyed || !c.owner->ActiveInHierarchy()) return;
    }
    if (c.enabled && !c.enabledCalled) {
        c.enabledCalled = true;
        c.OnEnable();
        if (!alive || c.destroyed) return;
    }
    // May queue the same component more than once, for instance when it is switched off and on
    // before its first frame; StartPending skips the repeats.
    if (!c.started && c.enabled) startQueue.push_back(alive);
}

void World::SleepComponent(Component& c) {
    if (!c.enabledCalled) return;
    // Cleared before the hook, so each OnEnable is matched by one OnDisable even if the hook leads
    // back here.
    c.enabledCalled = false;
    c.OnDisable();
}

void World::Forget(Component& c) {
    for (int k : {kLiveList, kUpdateList, kLateUpdateList}) {
        std::vector<Component*>& list = ListOf(k);
        size_t& slot = c.listSlots[k];
        if (slot == Component::kNotListed) continue;
        // The remembered slot is checked against the list and a linear search takes over if it
        // doesn't match. The entry is nulled, not erased, because a phase may be walking the list
        // by index right now.
        if (slot < list.size() && list[slot] == &c) {
            list[slot] = nullptr;
        } else {
            auto it = std::find(list.begin(), list.end(), &c);
            if (it == list.end()) continue;
            *it = nullptr;
        }
        slot = Component::kNotListed;
        liveDirty = true;
    }
}

std::vector<Component*>& World::ListOf(int k) {
    return k == kLiveList ? live : k == kUpdateList ? updateList : lateUpdateList;
}

// After the list moved its entries: each component learns its place again.
void World::RenumberList(int k) {
    std::vector<Component*>& list = ListOf(k);
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]) list[i]->listSlots[k] = i;
}

void World::StartPending() {
    // Swapped with a list kept between frames: a Start may queue more, for the next frame.
    auto& queue = startScratch;
    queue.clear();
    queue.swap(startQueue);
    startedSlots.clear();
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i].Get();
        // One that is disabled or inactive by now leaves the queue; WakeComponent queues it again
        // when it is next woken.
        if (!c || c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
        startedSlots.push_back(i);
    }
    // Read back through the queue's references: a Start may have destroyed one started before it
    // (a destroyed one has left the lists for good, and one taken up again since has not started).
    startedNow.clear();
    for (size_t i : startedSlots)
        if (Component* c = queue[i].Get(); c && c->started && !c->destroyed) startedNow.push_back(c);
    queue.clear();
    if (startedNow.empty()) return;
    // Queue order can differ from wake order: a component woken first but enabled late is queued
    // behind younger ones. JoinPhases needs the list sorted.
    std::sort(startedNow.begin(), startedNow.end(),
              [](const Component* a, const Component* b) { return a->wakeOrder < b->wakeOrder; });
    JoinPhases(updateList);
    JoinPhases(lateUpdateList);
    RenumberList(kUpdateList);
    RenumberList(kLateUpdateList);
}

// Merges the components just started into a phase's list by wake order (the list is in wake
// order already); entries of components gone since the last frame are dropped on the way.
void World::JoinPhases(std::vector<Component*>& list) {
    auto byWake = [](const Component* a, const Component* b) { return a->wakeOrder < b->wakeOrder; };
    // Has to come first, as the comparisons below dereference the entries.
    std::erase(list, nullptr);
    // The usual case of newcomers younger than everything listed is a plain append. With orders 2,
    // 5 in the list, newcomers 7, 9 are appended, while 3, 7 have to be merged into 2, 3, 5, 7.
    if (list.empty() || list.back()->wakeOrder < startedNow.front()->wakeOrder) {
        list.insert(list.end(), startedNow.begin(), startedNow.end());
        return;
    }
    listScratch.clear();
    std::merge(list.begin(), list.end(), startedNow.begin(), startedNow.end(), std::back_inserter(listScratch), byWake);
    list.swap(listScratch);
}

namespace {
bool defaultHookRan = false;
}  // namespace

void World::NoteDefaultHook() { defaultHookRan = true; }

// A component whose call reached the default hook has nothing to do in this phase, now or
// later: it leaves the phase's list, which keeps the order of the rest.
void World::UpdateComponents(bool late) {
    std::vector<Component*>& list = late ? lateUpdateList : updateList;
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started || !c->enabled || c->destroyed || !c->owner->ActiveInHierarchy()) continue;
        // Reset before each call so the flag speaks for this component alone. An override that
        // also calls the default hook counts as having none and drops out of the phase.
        defaultHookRan = false;
        if (late)
            c->LateUpdate();
        else
            c->Update();
        if (defaultHookRan) {
            list[i] = nullptr;
            c->listSlots[late ? kLateUpdateList : kUpdateList] = Component::kNotListed;
            liveDirty = true;
        }
    }
}

void World::CompactComponents() {
    if (!liveDirty) return;
    for (int k : {kLiveList, kUpdateList, kLateUpdateList}) {
        // Erasing shifts the entries, so the slots are renumbered straight after: in [A, null, B]
        // the slot of B goes from 2 to 1. Step calls this once its walks over the lists are over.
        std::erase(ListOf(k), nullptr);
        RenumberList(k);
    }
    liveDirty = false;
}

void World::DeliverTriggerEnter(Component& c, Collider& other) {
    // Being enabled is not asked for: a disabled component on an active node still gets its
    // trigger contacts.
    if (c.destroyed || !c.awoken || !c.owner->ActiveInHierarchy()) return;
    c.OnTriggerEnter(other);
}

void World::SetApplicationPaused(bool paused) {
    // References, not pointers, since one component's hook may destroy another that is still to be
    // told.
    std::vector<Ref<Component>> snapshot;
    for (auto* c : live)
        if (c) snapshot.emplace_back(c);
    for (auto& r : snapshot)
        if (auto* c = r.Get(); c && !c->destroyed) c->OnApplicationPause(paused);
}

// ---- routines ----

RoutineHandle World::AddRoutine(Component& owner, Routine routine) {
    // From here the coroutine frame belongs to this function, so the refusal below must destroy it
    // itself.
    auto h = routine.Release();
    if (!h) return nullptr;
    // A disabled component may still start routines as long as its node is live and active.
    if (!owner.IsActiveAndEnabled() && !(owner.owner && owner.owner->ActiveInHierarchy() && owner.owner->IsLive())) {
        Log::Error("Coroutine couldn't be started because the node '" + (owner.owner ? owner.owner->name : "") +
                   "' is inactive");
        h.destroy();
        return nullptr;
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = &owner;
    // The routine is suspended at its start until the first resume, so the promise knows its state
    // before any of the body runs.
    h.promise().state = state.get();
    owner.routines.push_back(state);
    routines.push_back(state);
    // Runs the body up to its first real wait right away, so the returned routine may already be
    // done.
    Resume(state);
    return state;
}

void World::Resume(const RoutineHandle& r) {
    RoutineHandle keep = r;
    // The old wait is wiped before resuming, so that the next co_await leaves nothing but its own
    // condition behind.
    r->waitingFor.reset();
    r->wakeTime = -1.0;
    r->wakeFrame = -1;
    // Tells StopRoutine that the body is executing: it then just marks the routine done, and the
    // frame is destroyed below, once control has come back.
    r->running = true;
    r->handle.resume();
    r->running = false;
    bool finished = r->handle.done();
    if (finished || r->done) {
        bool wasStopped = r->done;
        r->done = true;
        r->handle.destroy();
        r->handle = {};
        // StopRoutine has already taken a stopped routine off its owner's list, and the owner may
        // be gone by now.
        if (!wasStopped && r->owner) std::erase(r->owner->routines, r);
    }
}

void World::StopRoutine(const RoutineHandle& r) {
    if (!r || r->done) return;
    r->done = true;
    if (r->owner) std::erase(r->owner->routines, r);
    // The state stays in the world's list, marked done, until RunRoutines drops it. Routines
    // waiting for this one count it as ended.
    if (!r->running) {
        r->handle.destroy();
        r->handle = {};
    }
}

bool World::RoutineReady(const RoutineState& r) const {
    if (r.waitingFor) return r.waitingFor->done;
    // Negative values mean unset. A timed wait must also reach its frame number, so even a wait of
    // zero seconds can be held over to a later frame.
    if (r.wakeTime >= 0.0) return time + kTimeEpsilon >= r.wakeTime && frameCount >= r.wakeFrame;
    if (r.wakeFrame >= 0) return frameCount >= r.wakeFrame;
    return true;
}

void World::RunRoutines() {
    auto& snapshot = routineScratch;
    // Routines started during the pass have already run their first part in AddRoutine and are
    // next looked at in the following frame. In start order, a routine waiting for one started
    // after it resumes a frame after that one ends.
    snapshot.assign(routines.begin(), routines.end());
    for (auto& r : snapshot)
        if (!r->done && RoutineReady(*r)) Resume(r);
    snapshot.clear();  // no routine kept alive past its end by the copy
    std::erase_if(routines, [](const RoutineHandle& r) { return r->done; });
}

// ---- delayed calls ----

void World::AddDelayedCall(Component& owner, const std::string& name, float delay, std::function<void()> fn) {
    delayedCalls.push_back({&owner, owner.LifeToken(), name, time + delay, callSequence++, std::move(fn)});
}

void World::CancelDelayedCalls(const Component* owner, const std::string* name) {
    // A null name cancels all calls of this owner.
    std::erase_if(delayedCalls, [&](const DelayedCall& d) { return d.owner == owner && (!name || d.name == *name); });
}

bool World::HasDelayedCall(const Component* owner, const std::string& name) const {
    return std::any_of(delayedCalls.begin(), delayedCalls.end(),
                       [&](const DelayedCall& d) { return d.owner == owner && d.name == name; });
}

void World::RunDelayedCalls() {
    // Calls added while this runs get a number at or above the limit and wait for the next frame;
    // otherwise one that re-adds itself with no delay would keep the loop going forever.
    long limit = callSequence;
    while (true) {
        auto best = delayedCalls.end();
        // Searched afresh for each call, as the one just run may have added or cancelled others.
        // The earliest due goes first, ties by age: due 0.3 (number 5), 0.1 (8) and 0.1 (6) run as
        // 6, 8, 5.
        for (auto it = delayedCalls.begin(); it != delayedCalls.end(); ++it) {
            if (it->sequence >= limit || it->due > time + kTimeEpsilon) continue;
            if (best == delayedCalls.end() || it->due < best->due ||
                (it->due == best->due && it->sequence < best->sequence))
                best = it;
        }
        if (best == delayedCalls.end()) break;
        // Moved out and erased before it runs, because the function may change the vector it was
        // stored in.
        DelayedCall call = std::move(*best);
        delayedCalls.erase(best);
        if (!call.ownerAlive.expired()) call.fn();
    }
}

// ---- destruction ----

void World::Destroy(Node* node, float delay) {
    if (!node) return;
    // Zero or a negative delay means the end of this frame.
    if (delay > 0.0f)
        timedDestroys.push_back({Ref<Node>(node), time + delay});
    else
        destroyQueue.emplace_back(node);
}

void World::Destroy(Component* component) {
    if (component) componentDestroyQueue.emplace_back(component);
}

void World::DestroyImmediate(Node* node) { DestroyNow(node); }

void World::ProcessDestroyQueue() {
    for (auto it = timedDestroys.begin(); it != timedDestroys.end();) {
        // The node was destroyed some other way before its time came.
        if (!it->node) {
            it = timedDestroys.erase(it);
        } else if (it->due <= time + kTimeEpsilon) {
            destroyQueue.push_back(it->node);
            it = timedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // Swapped with lists kept between frames: a hook may queue more, for the next round.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        auto& nodes = destroyScratch;
        nodes.clear();
        nodes.swap(destroyQueue);
        for (auto& ref : nodes)
            if (Node* n = ref.Get()) DestroyNow(n);
        nodes.clear();
        auto& comps = componentDestroyScratch;
        comps.clear();
        comps.swap(componentDestroyQueue);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c || c->destroyed) continue;
            // Marked first, so that hooks can't wake or update it again. Routines, delayed calls
            // and lists refer to the component by raw pointer, so all are cleared before
            // RemoveComponent.
            c->destroyed = true;
            SleepComponent(*c);
            if (c->awoken) c->OnDestroy();
            c->StopAllRoutines();
            CancelDelayedCalls(c, nullptr);
            Forget(*c);
            c->owner->RemoveComponent(c);
        }
        comps.clear();
    }
}

void World::DestroyNow(Node* node) {
    if (!node || node->pendingDestroy) return;
    // A hook may destroy more at once while this runs: each depth has its own lists.
    if (destroyDepth == destroyNowScratch.size()) destroyNowScratch.emplace_back();
    DestroyScratch& scratch = destroyNowScratch[destroyDepth++];
    std::vector<Node*>& all = scratch.all;
    std::vector<Node*>& stack = scratch.stack;
    all.clear();
    stack.assign(1, node);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Already claimed by a destruction further up the call chain, which handles its subtree as
        // well.
        if (n->pendingDestroy) continue;
        n->pendingDestroy = true;
        all.push_back(n);
        for (auto& c : n->children) stack.push_back(c.get());
    }
    Ref<Node> keep(node);
    for (Node* n : all) {
        // Walked by index with the size read anew, as a hook may add components. OnDisable goes
        // through the whole tree before the first OnDestroy, so no OnDestroy meets a component of
        // this tree that still counts as enabled.
        for (size_t i = 0; i < n->components.size(); ++i) {
            Component* c = n->components[i].get();
            c->destroyed = true;
            if (n->ActiveInHierarchy()) SleepComponent(*c);
        }
    }
    for (Node* n : all) {
        for (size_t i = 0; i < n->components.size(); ++i) {
            Component* c = n->components[i].get();
            if (c->awoken) c->OnDestroy();
            c->StopAllRoutines();
            CancelDelayedCalls(c, nullptr);
            Forget(*c);
        }
    }
    all.clear();
    --destroyDepth;
    // A hook may have led to the node being freed already.
    if (!keep) return;
    auto owned = node->Detach();
    // The recycler is held by reference and reads as null once it is gone; the detached tree is
    // then simply freed below.
    NodeRecycler* recycler = owned ? owned->recycler.Get() : nullptr;
    if (recycler && !shuttingDown) {
        owned->AttachTo(nullptr);
        recycler->Recycle(std::move(owned));
    }
    owned.reset();
}

}  // namespace engine
