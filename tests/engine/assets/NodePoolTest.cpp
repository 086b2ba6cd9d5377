// Pooled copies of a template: a destroyed copy used again must be what a new copy is.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/assets/NodePool.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using engine::NodePool;
using engine::Ref;
using engine::Vec3;

std::vector<std::string>* hookLog = nullptr;

// Settings from the template (value, label) and state of its life (hits), with its hooks logged.
struct Tally : engine::Component {
    int value = 0;
    std::string label;
    int hits = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& hook) const {
        if (hookLog) hookLog->push_back(node().name + "." + label + "." + hook);
    }
};

// Added during a life, as a muzzle flash adds its particles.
struct Extra : engine::Component {
    int sparks = 0;
};

// A class the pool is not allowed to copy.
struct Uncopied : engine::Component {};

class NodePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vantor::test::FreshTestDir("vantor_nodepool");
        fs::create_directories(dir / "Templates");
        Write("Templates/Shot", R"({"name": "Shot", "tag": "Bolt", "layer": "Bullet", "position": [1, 2, 3],
            "components": [{"type": "Tally", "value": 7, "label": "a"}, {"type": "Tally", "value": 9, "label": "b"}]})");
        Write("Templates/Odd", R"({"name": "Odd", "components": [{"type": "Tally"}, {"type": "Uncopied"}]})");
        engine::ComponentRegistry::Register("Tally", [](const engine::DataReader& r) {
            auto t = std::make_unique<Tally>();
            t->value = r.Int("value", 0);
            t->label = r.String("label", "");
            return std::unique_ptr<engine::Component>(std::move(t));
        });
        engine::ComponentRegistry::RegisterPlain<Uncopied>("Uncopied");
        NodePool::AllowCopies<Tally>();
        NodePool::AllowCopies<Extra>();
        assets = std::make_unique<engine::AssetDatabase>(dir);
        engine::AssetDatabase::SetCurrent(assets.get());
        hookLog = &log;
    }
    void TearDown() override {
        hookLog = nullptr;
        engine::AssetDatabase::SetCurrent(nullptr);
        fs::remove_all(dir);
    }
    void Write(const std::string& resource, const std::string& text) const {
        std::ofstream(dir / (resource + ".json")) << text;
    }
    // Destroyed and gone through the end of a frame.
    void Destroy(Node* n) {
        world.Destroy(n);
        world.Step(1.0f / 60);
    }

    fs::path dir;
    std::unique_ptr<engine::AssetDatabase> assets;
    std::vector<std::string> log;
    engine::World world;
};

TEST_F(NodePoolTest, ACopyUsedAgainIsMadeAsANewOneAndItsLastLifeReadsAsGone) {
    NodePool pool("Templates/Shot");
    Node* first = pool.Instantiate({5, 0, 5}, 90.0f);
    auto* a = first->GetComponent<Tally>();
    world.Step(1.0f / 60);
    // A life that changes everything it can.
    first->name = "Renamed";
    first->tag = "Other";
    first->layer = 0;
    first->localScale = {2, 2, 2};
    a->value = 100;
    a->label = "changed";
    a->hits = 3;
    a->SetEnabled(false);
    a->SetEnabled(true);
    Ref<Node> lastLife(first);
    Ref<engine::Component> lastComponent(a);
    engine::Event<> heard;
    int calls = 0;
    heard.Subscribe(a, "count", [&] { ++calls; });
    Destroy(first);
    EXPECT_FALSE(lastLife);
    EXPECT_FALSE(lastComponent);
    EXPECT_EQ(pool.Kept(), 1u);

    log.clear();
    Node* again = pool.Instantiate({-4, 0, 6}, 45.0f);
    ASSERT_EQ(again, first) << "the destroyed copy is the one used again";
    EXPECT_FALSE(lastLife);
    EXPECT_EQ(again->name, "Shot");
    EXPECT_EQ(again->tag, "Bolt");
    EXPECT_EQ(again->layer, engine::Layers::Bullet);
    EXPECT_EQ(again->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(again->Position(), (Vec3{-4, 0, 6}));
    EXPECT_FLOAT_EQ(again->Yaw(), 45.0f);
    EXPECT_TRUE(again->IsLive());
    auto* t = again->GetComponent<Tally>();
    EXPECT_EQ(t->value, 7);
    EXPECT_EQ(t->label, "a");
    EXPECT_EQ(t->hits, 0);
    EXPECT_TRUE(t->Enabled());
    EXPECT_EQ(again->Components()[1]->Enabled(), true);
    heard.Invoke();
    EXPECT_EQ(calls, 0) << "a listener of the last life is not called";
    world.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Shot.a.Awake", "Shot.a.OnEnable", "Shot.b.Awake", "Shot.b.OnEnable",
                                             "Shot.a.Start", "Shot.b.Start", "Shot.a.Update", "Shot.b.Update"}));
}

// The frame runs components in the order they woke: a copy used again wakes now, after
// whatever woke since its last life, as a new copy would.
TEST_F(NodePoolTest, ACopyUsedAgainUpdatesInTheOrderOfANewOne) {
    NodePool pool("Templates/Shot");
    Node* copy = pool.Instantiate({}, 0.0f);
    world.Step(1.0f / 60);
    Destroy(copy);
    auto* between = world.ActiveScene().CreateRoot("Between")->AddComponent<Tally>();
    between->label = "z";
    pool.Instantiate({}, 0.0f);
    world.Step(1.0f / 60);  // starts
    log.clear();
    world.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"Between.z.Update", "Shot.a.Update", "Shot.b.Update"}));
}

struct ReuseCase {
    const char* name;
    std::function<void(Node&)> duringLife;  // what the first life does to the copy
    bool reused;                            // whether the same node comes back (else a new one)
    size_t components;                      // components on the next copy
};

class NodePoolReuseTest : public NodePoolTest, public ::testing::WithParamInterface<ReuseCase> {};

// A part added during a life stays, switched off and unwoken, for whoever added it; a copy
// that lost a part of the template is not used again.
TEST_P(NodePoolReuseTest, KeepsWhatItCanMakeNewAgain) {
    const ReuseCase& c = GetParam();
    NodePool pool("Templates/Shot");
    Node* first = pool.Instantiate({}, 0.0f);
    world.Step(1.0f / 60);
    c.duringLife(*first);
    world.Step(1.0f / 60);
    Destroy(first);
    log.clear();
    Node* next = pool.Instantiate({}, 0.0f);
    if (c.reused) EXPECT_EQ(next, first);  // a freed one's address may come back: not checked
    ASSERT_EQ(next->Components().size(), c.components);
    const auto* a = dynamic_cast<const Tally*>(next->Components()[0].get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->label, "a");
    EXPECT_EQ(a->value, 7);
    if (auto* extra = next->GetComponent<Extra>()) {
        EXPECT_FALSE(extra->Enabled());
        extra->SetEnabled(true);
    }
    world.Step(1.0f / 60);
    EXPECT_EQ(log.back(), "Shot.b.Update");
}

INSTANTIATE_TEST_SUITE_P(
    Lives, NodePoolReuseTest,
    ::testing::Values(ReuseCase{"Untouched", [](Node&) {}, true, 2},
                      ReuseCase{"PartAdded", [](Node& n) { n.AddComponent<Extra>()->sparks = 5; }, true, 3},
                      ReuseCase{"PartRemoved",
                                [](Node& n) { engine::World::Current().Destroy(n.Components()[0].get()); }, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Copies asked for are kept ready; asks taken back free what no one asks for any more, so a run
// through many levels does not keep every level's shots.
TEST_F(NodePoolTest, PreparedCopiesWaitUnwokenAndATemplateWithAnUncopiedClassIsBuiltEachTime) {
    NodePool shots("Templates/Shot");
    int readied = 0;
    static int* readyCount = nullptr;
    readyCount = &readied;
    shots.Prepare(3, [](Node& copy) {
        EXPECT_FALSE(copy.IsLive());
        ++*readyCount;
    });
    EXPECT_EQ(shots.Kept(), 3u);
    EXPECT_EQ(readied, 3);
    EXPECT_TRUE(log.empty()) << "no hook of a prepared copy runs";
    shots.Prepare(0);
    EXPECT_EQ(shots.Kept(), 3u);
    Node* taken = shots.Instantiate({}, 0.0f);
    EXPECT_EQ(shots.Kept(), 2u);
    shots.Prepare(1);  // four asked for, kept ready
    EXPECT_EQ(shots.Kept(), 4u);
    Destroy(taken);
    EXPECT_EQ(shots.Kept(), 5u);
    shots.Release(2);
    EXPECT_EQ(shots.Kept(), 2u);
    shots.Release(5);  // more than was asked: none is kept
    EXPECT_EQ(shots.Kept(), 0u);
    Node* again = shots.Instantiate({}, 0.0f);  // built anew
    EXPECT_EQ(again->GetComponent<Tally>()->value, 7);
    Destroy(again);
    EXPECT_EQ(shots.Kept(), 1u) << "a destroyed copy is still kept for the next one";

    NodePool odd("Templates/Odd");
    odd.Prepare(2);
    EXPECT_EQ(odd.Kept(), 0u);
    Node* o = odd.Instantiate({}, 0.0f);
    EXPECT_EQ(o->Components().size(), 2u);
    Destroy(o);
    EXPECT_EQ(odd.Kept(), 0u) << "freed, as any destroyed node";
}

}  // namespace
