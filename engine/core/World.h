#pragma once
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

// The points of a frame at which engine systems run, in frame order.
enum class Stage {
    Input,       // pointer state for this frame
    Physics,     // collider poses, trigger contacts
    Animators,   // state machines and their state behaviours
    Navigation,  // navigation agents
    Tweens,
    Render,
};

// An engine service stepped once per frame at its stage.
class System {
public:
    virtual ~System() = default;
    virtual void Step(float dt) = 0;
};

enum class LoadSceneMode { Single, Additive };

// Owns the scenes and runs the frame. One frame, always in this order (window and headless):
//   1. input systems
//   2. scene loads requested since the last frame complete
//   3. Start of components that have not started
//   4. physics systems (trigger contacts delivered as OnTriggerEnter)
//   5. Update
//   6. delayed calls that are due, then routines that are due
//   7. animator systems      8. navigation systems      9. tween systems
//   10. LateUpdate           11. deferred destruction  12. render systems
// Components run in the order they woke up.
class World {
public:
    World();
    ~World();
    static World& Current();
    static bool HasCurrent();

    void Step(float dt);
    long Frame() const;
    double TimeSinceStart() const;
    // This world's random source, seeded with the last seed given when the world was made.
    std::mt19937_64& RandomSource() { return random; }
    // 0, 1, 2, ... per kind, counted in this world (spreads work of things made in one frame).
    unsigned NextSerial(const std::string& kind);
    // True while the world is being torn down: hooks then run for cleanup, not for the game.
    bool ShuttingDown() const { return shuttingDown; }

    // Scenes
    using SceneBuilder = std::function<void(Scene&)>;
    using SceneLoader = std::function<bool(const std::string& name, Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Fallback for scenes that are data files (levels); answers false when it has no such scene.
    void SetSceneLoader(SceneLoader loader) { sceneLoader = std::move(loader); }
    // Queued for the frame's scene step; a request equal to one already queued is dropped.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Runs the requested loads now (the frame does this at its step 2).
    void CompleteSceneLoads();
    Scene* GetScene(const std::string& name) const;
    // Loaded scenes in load order, without the one that holds surviving nodes.
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() { return *persistent; }
    // Marks a top node to survive scene loads.
    void DontDestroyOnLoad(Node* node);
    // The scene new code-built nodes go to when none is named: the last loaded one.
    Scene& ActiveScene();
    Node* FindDeep(const std::string& name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        if (auto* t = persistent->FindComponent<T>(includeInactive)) return t;
        for (auto& s : scenes)
            if (auto* t = s->FindComponent<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : persistent->Roots()) r->GetComponentsInChildren(out, includeInactive);
        for (auto& s : scenes)
            for (auto& r : s->Roots()) r->GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Destruction: at the end of this frame, after a delay, or at once.
    void Destroy(Node* node, float delay = 0.0f);
    void Destroy(Component* component);
    void DestroyImmediate(Node* node);

    // Engine services, created on first use and kept for the life of the world.
    template <class T>
    T& Get() {
        auto it = services.find(typeid(T));
        if (it != services.end()) return *static_cast<T*>(it->second->ptr);
        auto holder = std::make_unique<ServiceHolder<T>>();
        T* raw = holder->object.get();
        holder->ptr = raw;
        serviceOrder.push_back(typeid(T));
        services.emplace(typeid(T), std::move(holder));
        return *raw;
    }
    template <class T>
    T* Find() const {
        auto it = services.find(typeid(T));
        return it == services.end() ? nullptr : static_cast<T*>(it->second->ptr);
    }
    void AddSystem(Stage stage, System* system);
    void RemoveSystem(System* system);

    // The app went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);

    // Internal book-keeping used by Node and Component.
    void Wake(Node& root);
    void WakeComponent(Component& c);
    void SleepComponent(Component& c);
    void Forget(Component& c);
    RoutineHandle AddRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& r);
    void AddDelayedCall(Component& owner, const std::string& name, float delay, std::function<void()> fn);
    void CancelDelayedCalls(const Component* owner, const std::string* name);
    bool HasDelayedCall(const Component* owner, const std::string& name) const;
    void DeliverTriggerEnter(Component& c, Collider& other);

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
        void* ptr = nullptr;
    };
    template <class T>
    struct ServiceHolder : ServiceBase {
        std::unique_ptr<T> object = std::make_unique<T>();
    };
    struct DelayedCall {
        const Component* owner;
        std::weak_ptr<char> ownerAlive;
        std::string name;
        double due;
        long sequence;
        std::function<void()> fn;
    };
    struct TimedDestroy {
        Ref<Node> node;
        double due;
    };

    std::vector<Scene*> AllScenes() const;
    void RunStage(Stage stage, float dt);
    void StartPending();
    void UpdateComponents(bool late);
    friend class Component;  // its default Update and LateUpdate tell the frame so
    static void NoteDefaultHook();
    void RunDelayedCalls();
    void RunRoutines();
    bool RoutineReady(const RoutineState& r) const;
    void Resume(const RoutineHandle& r);
    void ProcessDestroyQueue();
    void DestroyNow(Node* node);
    void CompactComponents();

    void PublishClock(float dt) const;

    std::unique_ptr<Scene> persistent;
    long frameCount = 0;
    double time = 0.0;
    std::mt19937_64 random;
    std::map<std::string, unsigned> serials;
    bool shuttingDown = false;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::map<std::string, SceneBuilder> builders;
    SceneLoader sceneLoader;
    struct LoadRequest {
        std::string name;
        LoadSceneMode mode;
    };
    std::vector<LoadRequest> loadRequests;

    std::vector<Component*> live;  // woken components, in wake order; null when gone
    uint64_t wakes = 0;
    // The started ones among them, less those whose class has been found not to override Update
    // (LateUpdate): what each phase of the frame walks. A component joins them, in its place by
    // wake order, once it has started: many wake and never start (disabled, or put away before
    // their first frame), and the phases would step over each of them every frame.
    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    // The lists by the index of Component::listSlots.
    static constexpr int kLiveList = 0, kUpdateList = 1, kLateUpdateList = 2;
    std::vector<Component*>& ListOf(int k);
    void RenumberList(int k);
    bool liveDirty = false;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> startScratch;
    std::vector<size_t> startedSlots;
    std::vector<Component*> startedNow;
    std::vector<Component*> listScratch;
    void JoinPhases(std::vector<Component*>& list);
    std::vector<RoutineHandle> routines;
    std::vector<DelayedCall> delayedCalls;
    long callSequence = 0;
    std::vector<Ref<Node>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<TimedDestroy> timedDestroys;

    std::map<std::type_index, std::unique_ptr<ServiceBase>> services;
    std::vector<std::type_index> serviceOrder;
    std::vector<std::pair<Stage, System*>> systems;
    // Reused each frame for the lists a stage works through while its handlers change them.
    std::vector<std::pair<Stage, System*>> stageScratch;
    std::vector<RoutineHandle> routineScratch;
    std::vector<Ref<Node>> destroyScratch;
    std::vector<Ref<Component>> componentDestroyScratch;
    struct WakeScratch {
        std::vector<Node*> stack;
        std::vector<Component*> components;
    };
    struct DestroyScratch {
        std::vector<Node*> all;
        std::vector<Node*> stack;
    };
    // Indexed by how deep the calls are nested; a deque, so a deeper one moves none of these.
    std::deque<WakeScratch> wakeScratch;
    size_t wakeDepth = 0;
    std::deque<DestroyScratch> destroyNowScratch;
    size_t destroyDepth = 0;
};

}  // namespace engine
