/*
 * Builds small node trees in a world and checks transforms, lookups and references to destroyed
 * objects. Poses are set in local values and read back in world values, so the results depend on
 * the whole parent chain. Lookups start below or at a given node and yield null when nothing fits.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
struct Marker : Component {
    int value = 0;
    explicit Marker(int v = 0) : value(v) {}
};
}  // namespace

TEST(NodeTest, WorldTransformComposesParentPoseAndInverts) {
    World world;
    Node* root = world.PersistentScene().CreateRoot("root");
    root->localPosition = {10, 0, 0};
    root->localYaw = 90;  // +z now points to +x
    root->localScale = {2, 2, 2};
    Node* child = root->CreateChild("child");
    child->localPosition = {0, 0, 1};
    Vec3 p = child->Position();
    // Scale first, then turn, then move: (0,0,1) becomes (0,0,2), then (2,0,0), then (12,0,0).
    EXPECT_NEAR(p.x, 12.0f, 1e-4);
    EXPECT_NEAR(p.z, 0.0f, 1e-4);
    EXPECT_NEAR(child->Forward().x, 1.0f, 1e-4);
    // Takes a world position, so the parent pose has to be undone: the offset (-5,0,5) turns back
    // and halves to a local (-2.5,0,-2.5).
    child->SetPosition({5, 0, 5});
    Vec3 back = child->Position();
    EXPECT_NEAR(back.x, 5.0f, 1e-4);
    EXPECT_NEAR(back.z, 5.0f, 1e-4);
}

TEST(NodeTest, FindByPathAndDeepSearchInChildOrder) {
    World world;
    Node* top = world.PersistentScene().CreateRoot("Level");
    Node* walls = top->CreateChild("Walls");
    walls->CreateChild("Around");
    Node* a = top->CreateChild("A");
    Node* deepTarget = a->CreateChild("X");  // found first: A comes before B and is searched below first
    top->CreateChild("B")->CreateChild("X");
    EXPECT_EQ(top->Find("Walls/Around")->name, "Around");
    // Walls exists but the next part does not, and a partial match must not be returned.
    EXPECT_EQ(top->Find("Walls/Nothing"), nullptr);
    EXPECT_EQ(top->FindDeep("X"), deepTarget);
    EXPECT_EQ(top->FindDeep("Level"), nullptr);  // the node itself is not compared
}

TEST(NodeTest, ComponentLookupsHonourActivation) {
    World world;
    Node* top = world.PersistentScene().CreateRoot("top");
    Node* off = top->CreateChild("off");
    off->AddComponent<Marker>(7);
    off->SetActive(false);
    // Inactive nodes are skipped unless the caller passes true.
    EXPECT_EQ(top->GetComponentInChildren<Marker>(), nullptr);
    ASSERT_NE(top->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(top->GetComponentInChildren<Marker>(true)->value, 7);
}

TEST(NodeTest, RefReadsNullOnceDestroyed) {
    World world;
    Node* n = world.PersistentScene().CreateRoot("n");
    // One reference to the component and one to its node: destroying the node must clear both.
    Ref<Marker> m = n->AddComponent<Marker>();
    Ref<Node> r = n;
    world.Destroy(n);
    EXPECT_TRUE(r);  // deferred: still there during this frame
    // Pending destruction is carried out in the step, after which the references read null instead
    // of dangling.
    world.Step(1.0f / 60);
    EXPECT_FALSE(r);
    EXPECT_FALSE(m);
}
