// The sight test on every shipped level: over a table of guards and places to stand, its verdict
// is the one every hit along the ray gives (the target nearer than anything else in the way).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tiled/SceneSource.h"
#include "game/compose/ComponentTypes.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/model/Utils.h"
#include "tests/support/GameTestSupport.h"

namespace {

using engine::Node;
using engine::Vec3;

// The rule the sight test stands for, from every hit along the ray to the full range.
bool SeenByEveryHit(Vec3 viewer, Vec3 target, const std::string& tag, float range) {
    constexpr uint32_t kSightMask = engine::Layers::Everything & ~engine::Layers::Mask(engine::Layers::Bullet);
    float targetAt = -1.0f, obstacleAt = std::numeric_limits<float>::max();
    for (const engine::PhysicsHit& h : engine::Physics::Get().RaycastAll(viewer, target - viewer, range, kSightMask)) {
        if (!h.collider) continue;
        if (h.collider->node().tag == tag)
            targetAt = h.distance;
        else
            obstacleAt = std::min(obstacleAt, h.distance);
    }
    return targetAt > 0.0f && targetAt < obstacleAt;
}

// A shipped level as the game builds it, a guard on each spawn point (in each other's way), a
// hostage beside the start and the Vantor, moved about by the table.
class ShippedLevel {
public:
    explicit ShippedLevel(int index) {
        engine::AssetDatabase::SetCurrent(&assets);
        Vantor::RegisterAllComponents();
        world = std::make_unique<engine::World>();
        const std::string name = "Levels/" + std::to_string(index);
        world->RegisterScene(name, [name](engine::Scene& s) { engine::scene_source::Build(name, s); });
        world->LoadScene(name);
        world->CompleteSceneLoads();
        for (auto* spawn : world->FindComponents<Vantor::EnemySpawnPoint>()) {
            guards.push_back(spawn->node().Position());
            engine::Instantiate("Templates/Enemy", guards.back(), spawn->node().Yaw());
        }
        Node* start = world->FindDeep("VantorStart");
        const Vec3 at = start ? start->Position() : Vec3{};
        engine::Instantiate("Templates/Hostage", {at.x + 1.5f, 0, at.z + 1.0f}, 0);
        vantor = engine::Instantiate("Templates/Vantor", at, 0);
        for (auto* c : world->FindComponents<engine::Collider>())
            if (c->node().tag == "Floor") floors.push_back(c);
    }
    ~ShippedLevel() {
        world.reset();
        engine::AssetDatabase::SetCurrent(nullptr);
    }

    void MoveVantor(Vec3 to) {
        vantor->SetPosition(to);
        vantor->GetComponent<engine::Collider>()->SyncPose();
    }

    engine::AssetDatabase assets{flowtest::RealAssets()};
    std::unique_ptr<engine::World> world;
    std::vector<Vec3> guards;
    std::vector<engine::Collider*> floors;
    Node* vantor = nullptr;
};

class SightOnLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(SightOnLevelsTest, VerdictsMatchEveryHitAlongTheRay) {
    ShippedLevel level(GetParam());
    ASSERT_FALSE(level.guards.empty());
    ASSERT_FALSE(level.floors.empty());
    constexpr float kStep = 1.25f;
    int seen = 0, hidden = 0;
    for (engine::Collider* floor : level.floors) {
        const Vec3 c = floor->WorldCenter(), half = floor->WorldSize() * 0.5f;
        for (float x = c.x - half.x + 0.3f; x < c.x + half.x; x += kStep)
            for (float z = c.z - half.z + 0.3f; z < c.z + half.z; z += kStep) {
                level.MoveVantor({x, 0, z});
                for (const Vec3& g : level.guards)
                    for (float range : {6.0f, 12.0f, 100.0f}) {
                        const Vec3 eye{g.x, 0.5f, g.z}, target{x, 0.5f, z};
                        const bool want = SeenByEveryHit(eye, target, "Player", range);
                        ASSERT_EQ(Vantor::Utils::IsVisible(eye, target, "Player", range), want)
                            << "guard at (" << g.x << ", " << g.z << "), Vantor at (" << x << ", " << z
                            << "), range " << range;
                        (want ? seen : hidden) += 1;
                    }
            }
    }
    // Both verdicts were put to the test on this level.
    EXPECT_GT(seen, 0);
    EXPECT_GT(hidden, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, SightOnLevelsTest, ::testing::Range(0, flowtest::ShippedLevelCount()));

}  // namespace
