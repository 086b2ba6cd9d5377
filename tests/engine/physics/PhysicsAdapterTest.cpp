// The physics seen from components: Collider components on nodes in a world and the
// OnTriggerEnter calls the frame's physics stage makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Collider;
using engine::Node;
using engine::Vec3;
using Names = std::vector<std::string>;

constexpr float kDt = 1.0f / 60.0f;

// Writes down whom it met.
struct Recorder : engine::Component {
    Names met;
    void OnTriggerEnter(Collider& other) override { met.push_back(other.node().name); }
};

// Switches off the collider of whatever it meets first, the way a dying guard drops its own.
struct SwitchOffOther : engine::Component {
    void OnTriggerEnter(Collider& other) override {
        if (!done) other.SetEnabled(false);
        done = true;
    }
    bool done = false;
};

class PhysicsAdapterTest : public ::testing::Test {
protected:
    engine::World world;

    // Made whole before it joins the scene, so its collider enters the physics as set up.
    Node* Body(const std::string& name, Vec3 at, bool trigger, bool isStatic = false) {
        auto n = std::make_unique<Node>(name);
        n->localPosition = at;
        n->layer = isStatic ? engine::Layers::Wall : engine::Layers::Character;
        auto* c = n->AddComponent<Collider>();
        if (isStatic) {
            c->shape = Collider::Shape::Box;
            c->size = {2, 2, 2};
        } else {
            c->shape = Collider::Shape::Circle;
            c->radius = 0.5f;
        }
        c->isTrigger = trigger;
        c->isStatic = isStatic;
        return world.ActiveScene().AddRoot(std::move(n));
    }
    static Names& Met(Node* n) { return n->GetComponent<Recorder>()->met; }
};

TEST_F(PhysicsAdapterTest, NewOverlapIsReportedOnceToEveryComponentOnBothNodes) {
    Node* a = Body("A", {0, 0, 0}, true);
    Node* b = Body("B", {5, 0, 0}, true);
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    auto* second = b->AddComponent<Recorder>();
    world.Step(kDt);
    EXPECT_TRUE(Met(a).empty());

    b->SetPosition({0.8f, 0, 0});
    world.Step(kDt);
    EXPECT_EQ(Met(a), Names{"B"});
    EXPECT_EQ(Met(b), Names{"A"});
    EXPECT_EQ(second->met, Names{"A"});

    b->SetPosition({0.3f, 0, 0});  // still the same overlap
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    EXPECT_EQ(Met(a), Names{"B"});

    b->SetPosition({5, 0, 0});
    world.Step(kDt);
    b->SetPosition({0.8f, 0, 0});
    world.Step(kDt);
    EXPECT_EQ(Met(a), (Names{"B", "B"})) << "leaving and coming back is a new overlap";
}

TEST_F(PhysicsAdapterTest, TriggerMeetsAStaticWallButTwoSolidsDoNotMeet) {
    Node* wall = Body("Wall", {0, 0, 0}, false, true);
    Node* bullet = Body("Bullet", {0, 0, 5}, true);
    Node* solid = Body("Solid", {5, 0, 5}, false);
    wall->AddComponent<Recorder>();
    bullet->AddComponent<Recorder>();
    solid->AddComponent<Recorder>();
    world.Step(kDt);
    bullet->SetPosition({0, 0, 1.3f});
    solid->SetPosition({-1.3f, 0, -0.5f});
    world.Step(kDt);
    EXPECT_EQ(Met(bullet), Names{"Wall"});
    EXPECT_EQ(Met(wall), Names{"Bullet"}) << "the solid wall hears of the trigger too";
    EXPECT_EQ(Met(solid), Names{}) << "solid against solid is no trigger contact";
}

TEST_F(PhysicsAdapterTest, SwitchingTheColliderOffAndOnReportsTheOverlapAgain) {
    Node* a = Body("A", {0, 0, 0}, true);
    Node* b = Body("B", {0.5f, 0, 0}, true);
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    world.Step(kDt);
    ASSERT_EQ(Met(a), Names{"B"});

    auto* collider = b->GetComponent<Collider>();
    collider->SetEnabled(false);
    world.Step(kDt);
    EXPECT_TRUE(engine::Physics::Get().OverlapCircle({0.95f, 0, 0}, 0.01f, engine::Layers::Everything).empty())
        << "switched off: gone from the physics";
    collider->SetEnabled(true);
    world.Step(kDt);
    EXPECT_EQ(Met(a), (Names{"B", "B"}));
    EXPECT_EQ(Met(b), (Names{"A", "A"}));

    a->SetActive(false);
    world.Step(kDt);
    a->SetActive(true);
    world.Step(kDt);
    EXPECT_EQ(Met(b), (Names{"A", "A", "A"})) << "the node's activation counts the same";
}

// Destroys the other node as soon as it meets it.
struct Destroyer : engine::Component {
    int calls = 0;
    void OnTriggerEnter(Collider& other) override {
        ++calls;
        world().DestroyImmediate(&other.node());
    }
};

TEST_F(PhysicsAdapterTest, HandlerThatDestroysTheOtherNodeEndsThatDelivery) {
    Node* a = Body("A", {0, 0, 0}, true);
    Node* b = Body("B", {0.5f, 0, 0}, true);
    auto* destroyer = a->AddComponent<Destroyer>();
    auto* late = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    world.Step(kDt);
    EXPECT_EQ(destroyer->calls, 1);
    EXPECT_TRUE(late->met.empty()) << "the other collider is gone";
    EXPECT_EQ(world.ActiveScene().FindRoot("B"), nullptr);
    world.Step(kDt);
    EXPECT_EQ(destroyer->calls, 1);
}

// Contacts found in one step are delivered one after another: a collider switched off by an
// earlier delivery takes part in no later one, though Box2D reported them together.
TEST_F(PhysicsAdapterTest, AColliderSwitchedOffInTheStepMakesNoLaterContact) {
    Node* a = Body("A", {0, 0, 0}, true);
    Node* b = Body("B", {0.6f, 0, 0}, true);
    Node* c = Body("C", {-0.6f, 0, 0}, true);
    a->AddComponent<SwitchOffOther>();
    b->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    world.Step(kDt);
    // A met one of them first and switched it off; that one hears of nobody, the other of A.
    Names heard = Met(b);
    heard.insert(heard.end(), Met(c).begin(), Met(c).end());
    EXPECT_EQ(heard, Names{"A"});
}

}  // namespace
