#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {
std::vector<std::string> trace;

struct Hooks : Component {
    std::string id;
    explicit Hooks(std::string i) : id(std::move(i)) {}
    void Awake() override { trace.push_back(id + ".Awake"); }
    void OnEnable() override { trace.push_back(id + ".OnEnable"); }
    void Start() override { trace.push_back(id + ".Start"); }
    void Update() override { trace.push_back(id + ".Update"); }
    void LateUpdate() override { trace.push_back(id + ".LateUpdate"); }
    void OnDisable() override { trace.push_back(id + ".OnDisable"); }
    void OnDestroy() override { trace.push_back(id + ".OnDestroy"); }
};

// Stands in for an engine system and records its name when its stage runs.
struct StageProbe : System {
    std::string id;
    explicit StageProbe(std::string i) : id(std::move(i)) {}
    void Step(float) override { trace.push_back(id); }
};

// A delayed call and a routine that fall due in the same frame.
struct DueTogether : Component {
    void Start() override {
        // The routine is started before the call is scheduled, so running due work in creation
        // order would give the opposite result.
        StartRoutine(Wake());
        Invoke("call", 0.25f, [] { trace.push_back("delayed call"); });
    }
    Routine Wake() {
        co_await WaitSeconds(0.25);
        trace.push_back("routine");
    }
};

// Logs the clock the game code sees; the world it runs in is what matters.
struct ClockProbe : Component {
    std::vector<std::string>* out = nullptr;
    void Start() override { StartRoutine(Tick()); }
    Routine Tick() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitSeconds(0.2);
            // Frame and time go into one string, so comparing two lists checks both clocks at
            // once.
            out->push_back(std::to_string(world().Frame()) + "@" + std::to_string(world().TimeSinceStart()));
        }
    }
};

struct InvokeOnUpdate : Component {
    // Without this flag each Update would schedule another call.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        Invoke("later", 0.0f, [] { trace.push_back("delayed"); });
    }
};
}  // namespace

TEST(FrameTest, StagesRunInTheDocumentedOrder) {
    trace.clear();
    World world;
    StageProbe input("input"), physics("physics"), anim("animators"), nav("navigation"), tween("tweens"),
        render("render");
    // Systems are added in the reverse of stage order, so a world that ran them in order of
    // registration would fail.
    world.AddSystem(Stage::Render, &render);
    world.AddSystem(Stage::Tweens, &tween);
    world.AddSystem(Stage::Navigation, &nav);
    world.AddSystem(Stage::Animators, &anim);
    world.AddSystem(Stage::Physics, &physics);
    world.AddSystem(Stage::Input, &input);
    world.RegisterScene("S", [](Scene& s) { s.CreateRoot("n")->AddComponent<Hooks>("c"); });
    world.LoadScene("S");
    world.Step(0.1f);
    // A new component gets Awake, OnEnable and Start after input and before physics, so it already
    // takes part in this frame's Update.
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "c.Awake", "c.OnEnable", "c.Start", "physics", "c.Update",
                                               "animators", "navigation", "tweens", "c.LateUpdate", "render"}));
}

TEST(FrameTest, DelayedCallsRunAfterUpdateAndActivationCallsHooks) {
    trace.clear();
    World world;
    Node* n = world.PersistentScene().CreateRoot("n");
    n->AddComponent<InvokeOnUpdate>();
    auto* h = n->AddComponent<Hooks>("h");
    world.Step(0.1f);  // the zero-delay call made in Update runs in the same frame, after Update
    // The call is scheduled by the component added before h, yet it comes after h.Update: delayed
    // calls wait until the Update pass has finished.
    EXPECT_EQ(trace, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update", "delayed",
                                               "h.LateUpdate"}));

    trace.clear();
    n->SetActive(false);
    world.Step(0.1f);
    n->SetActive(true);
    // The step in between adds nothing, since an inactive node gets no updates. Coming back calls
    // OnEnable but not Awake, which happens once.
    EXPECT_EQ(trace, (std::vector<std::string>{"h.OnDisable", "h.OnEnable"}));
    trace.clear();
    // Disabling first means destruction has no OnDisable left to send, so just OnDestroy follows.
    h->SetEnabled(false);
    world.DestroyImmediate(n);
    EXPECT_EQ(trace, (std::vector<std::string>{"h.OnDisable", "h.OnDestroy"}));
}

TEST(FrameTest, ComponentsOnInactiveNodesWakeOnFirstActivation) {
    trace.clear();
    World world;
    auto detached = std::make_unique<Node>("n");
    detached->AddComponent<Hooks>("h");
    // Switched off before it joins a world, so no hook has had a chance to run.
    detached->SetActive(false);
    Node* n = world.PersistentScene().AddRoot(std::move(detached));
    world.Step(0.1f);
    EXPECT_TRUE(trace.empty());
    // The first activation brings the whole start sequence, including the Awake skipped so far.
    n->SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.LateUpdate"}));
}

TEST(FrameTest, DelayedCallsByNameAreCancelledWithTheirOwner) {
    World world;
    Node* n = world.PersistentScene().CreateRoot("n");
    auto* c = n->AddComponent<Component>();
    int fired = 0;
    // The calls add 1, 10 and 100, so the digits of the sum tell which ones fired: 10 means B
    // alone.
    c->Invoke("A", 0.5f, [&] { fired += 1; });
    c->Invoke("B", 0.5f, [&] { fired += 10; });
    EXPECT_TRUE(c->IsInvoking("A"));
    c->CancelInvoke("A");
    EXPECT_FALSE(c->IsInvoking("A"));
    Node* other = world.PersistentScene().CreateRoot("other");
    other->AddComponent<Component>()->Invoke("C", 0.2f, [&] { fired += 100; });
    // Removes the owner well before its call is due at 0.2 s, and the call must go with it.
    world.Destroy(other);
    // 40 frames of 1/60 s are about 0.67 s, past each of the delays.
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(fired, 10);
}

TEST(FrameTest, DelayedDestructionHappensAfterTheDelay) {
    World world;
    Ref<Node> n = world.PersistentScene().CreateRoot("n");
    world.Destroy(n.Get(), 0.5f);
    // 29 frames are about 0.483 s, just short of the delay; three more reach 0.533 s. Stopping on
    // neither side of frame 30 exactly keeps rounding out of the result.
    for (int i = 0; i < 29; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(n);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(n);
}

TEST(FrameTest, DueDelayedCallsRunBeforeDueRoutines) {
    trace.clear();
    World world;
    world.PersistentScene().CreateRoot("n")->AddComponent<DueTogether>();  // started the routine first
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"delayed call", "routine"}));
}

TEST(FrameTest, TwoWorldsSteppedInTurnKeepTheirOwnClocks) {
    std::vector<std::string> alone, first, second;
    {
        // A world stepped with no other around gives the reference list.
        World world;
        world.PersistentScene().CreateRoot("n")->AddComponent<ClockProbe>()->out = &alone;
        for (int i = 0; i < 8; ++i) world.Step(0.1f);
    }
    World a;
    a.PersistentScene().CreateRoot("n")->AddComponent<ClockProbe>()->out = &first;
    a.Step(0.1f);
    a.Step(0.1f);  // the second world starts two frames later
    World b;
    b.PersistentScene().CreateRoot("n")->AddComponent<ClockProbe>()->out = &second;
    // The steps alternate, so a clock or frame counter shared by both worlds would show the
    // other's progress in the lists.
    for (int i = 0; i < 8; ++i) {
        b.Step(0.1f);
        a.Step(0.1f);
    }
    // Makes sure the comparisons below are not between empty lists.
    ASSERT_EQ(alone.size(), 3u);
    EXPECT_EQ(second, alone);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.end()), alone);
}

namespace {
// Counts the frames from its start to a delayed call and to a routine's wake-up.
struct LateTimer : Component {
    // -1 marks an event that has not happened yet; the stepping loop below relies on it.
    long startFrame = -1, callFrame = -1, wakeFrame = -1;
    void Start() override {
        startFrame = world().Frame();
        Invoke("call", 1.5f, [this] { callFrame = world().Frame(); });
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await WaitSeconds(0.5);
        wakeFrame = world().Frame();
    }
};
}  // namespace

// An hour into a session timers still fire on the frame they fire on in the first minute.
TEST(FrameTest, TimersAnHourIntoASessionAreExactToTheFrame) {
    // The last step length divides neither 0.5 s nor 1.5 s evenly.
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.0123f}) {
        SCOPED_TRACE(dt);
        World world;
        // Starts a fresh timer in the same world and returns its two delays in frames, counted
        // from its own start, so results from different moments can be compared. The limit of 200
        // frames covers at least 2.46 s, enough for the 1.5 s call, and ends the loop if the call
        // never comes.
        auto expected = [&] {
            auto* t = world.PersistentScene().CreateRoot("t")->AddComponent<LateTimer>();
            for (int i = 0; i < 200 && t->callFrame < 0; ++i) world.Step(dt);
            return std::make_pair(t->callFrame - t->startFrame, t->wakeFrame - t->startFrame);
        };
        auto early = expected();
        long hour = static_cast<long>(3600.0 / dt);
        // About 216000 steps at 1/60 s. A float clock near 3600 s moves in units of about 0.00024
        // s, and the built-up rounding could shift a timer by a frame.
        for (long i = 0; i < hour; ++i) world.Step(dt);
        EXPECT_EQ(expected(), early);
    }
}

namespace {
struct SeesShutdown : Component {
    std::vector<bool>* seen = nullptr;
    void OnDisable() override { seen->push_back(world().ShuttingDown()); }
};
}  // namespace

// Hooks the teardown runs can tell it from a node switched off during play.
TEST(FrameTest, HooksRunByTheWorldsTeardownKnowIt) {
    // Declared outside the world's scope because the world's destructor still writes to it through
    // the component.
    std::vector<bool> seen;
    {
        World world;
        Node* n = world.PersistentScene().CreateRoot("n");
        n->AddComponent<SeesShutdown>()->seen = &seen;
        world.Step(0.1f);
        n->SetActive(false);
        // Enabled again so that teardown has something to disable: the first entry comes from
        // play, the second from the destructor.
        n->SetActive(true);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

namespace {
// Only one of the two hooks, to be left out of the other phase's list.
struct UpdateOnly : Component {
    std::string id;
    explicit UpdateOnly(std::string i) : id(std::move(i)) {}
    void Update() override { trace.push_back(id + ".Update"); }
};
struct LateOnly : Component {
    std::string id;
    explicit LateOnly(std::string i) : id(std::move(i)) {}
    void LateUpdate() override { trace.push_back(id + ".LateUpdate"); }
};
struct NoHooks : Component {};
}  // namespace

// Each phase walks only the components that do something in it, in the order they woke, as
// components come, go, are switched off and on again, across frames.
TEST(FrameTest, EachPhaseRunsItsComponentsInWakeOrderAsTheyComeAndGo) {
    trace.clear();
    World world;
    Node* n = world.ActiveScene().CreateRoot("n");
    n->AddComponent<NoHooks>();
    auto* a = n->AddComponent<UpdateOnly>("a");
    n->AddComponent<LateOnly>("b");
    n->AddComponent<NoHooks>();
    Node* k = world.ActiveScene().CreateRoot("k");
    k->AddComponent<Hooks>("c");
    world.Step(0.1f);
    trace.clear();
    world.Step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));

    trace.clear();
    a->SetEnabled(false);
    Node* m = world.ActiveScene().CreateRoot("m");
    m->AddComponent<LateOnly>("d");
    m->AddComponent<UpdateOnly>("e");
    world.Step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Update", "e.Update", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));

    a->SetEnabled(true);
    world.DestroyImmediate(k);
    trace.clear();
    world.Step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "e.Update", "b.LateUpdate", "d.LateUpdate"}));
}

namespace {
// Destroys another node from its Start.
struct DestroyOnStart : Component {
    Node* victim = nullptr;
    void Start() override { world().DestroyImmediate(victim); }
};
}  // namespace

// A component joins the phases once it has started, yet in the place its wake gave it: one that
// woke first but was switched on later runs before those that started before it; one destroyed
// by a later Start of the same frame never runs.
TEST(FrameTest, AComponentStartedLateRunsInItsWakePlace) {
    trace.clear();
    World world;
    Node* n = world.ActiveScene().CreateRoot("n");
    auto* late = n->AddComponent<Hooks>("a");
    late->SetEnabled(false);
    n->AddComponent<Hooks>("b");
    Node* m = world.ActiveScene().CreateRoot("m");
    m->AddComponent<Hooks>("c");
    world.Step(0.1f);
    trace.clear();
    world.Step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));

    trace.clear();
    late->SetEnabled(true);
    Node* v = world.ActiveScene().CreateRoot("v");
    v->AddComponent<Hooks>("v");
    world.ActiveScene().CreateRoot("killer")->AddComponent<DestroyOnStart>()->victim = v;
    m->AddComponent<Hooks>("d");
    world.Step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.OnEnable", "v.Awake", "v.OnEnable", "d.Awake", "d.OnEnable",
                                               "a.Start", "v.Start", "v.OnDisable", "v.OnDestroy",
                                               "d.Start", "a.Update", "b.Update", "c.Update", "d.Update",
                                               "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

namespace {
// Hooks that also tell when the application pauses: every woken component hears it.
struct PauseHooks : Hooks {
    using Hooks::Hooks;
    void OnApplicationPause(bool) override { trace.push_back(id + ".Pause"); }
};
}  // namespace

// Nodes leave the world's lists in whatever order they go, many in one frame or frames apart, with
// or without new ones joining between: the rest keep running (and hearing a pause) in wake order,
// and the gone never do again.
TEST(FrameTest, NodesGoneInAnyOrderLeaveEveryListAndTheRestKeepTheirOrder) {
    struct Round { std::vector<int> gone; bool joins; };  // destroyed before the frame; a new node joins
    struct Case { const char* name; std::vector<Round> rounds; };
    const Case cases[] = {
        {"first, then last", {{{0}, false}, {{5}, false}}},
        {"all but one at once, out of order", {{{4, 1, 3, 0, 5}, false}}},
        {"middle ones frames apart", {{{2}, false}, {{}, false}, {{3}, false}, {{1}, false}}},
        {"newest first, joined ones too", {{{5, 4}, true}, {{6, 3}, true}, {{7, 2}, false}}},
        {"one joins between", {{{1}, true}, {{2}, false}, {{4}, true}, {{3}, false}}},
    };
    for (const Case& c : cases) {
        World world;
        std::vector<Node*> nodes;
        std::vector<std::string> alive;
        auto add = [&] {
            const std::string id = std::to_string(nodes.size());
            nodes.push_back(world.ActiveScene().CreateRoot("n" + id));
            nodes.back()->AddComponent<PauseHooks>(id);
            alive.push_back(id);
        };
        for (int i = 0; i < 6; ++i) add();
        world.Step(0.1f);
        for (size_t r = 0; r < c.rounds.size(); ++r) {
            for (int gone : c.rounds[r].gone) {
                world.DestroyImmediate(nodes[static_cast<size_t>(gone)]);
                std::erase(alive, std::to_string(gone));
            }
            if (c.rounds[r].joins) add();
            trace.clear();
            world.Step(0.1f);
            world.SetApplicationPaused(true);
            std::vector<std::string> ran, expected;
            for (const std::string& t : trace)
                if (t.ends_with("Update") || t.ends_with("Pause")) ran.push_back(t);
            for (const char* hook : {".Update", ".LateUpdate", ".Pause"})
                for (const std::string& id : alive) expected.push_back(id + hook);
            EXPECT_EQ(ran, expected) << c.name << ", round " << r;
        }
    }
}
