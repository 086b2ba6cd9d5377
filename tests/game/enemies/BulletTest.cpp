// The weapon, its bullets and the muzzle flash.
#include <vector>

#include "engine/assets/NodeBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/characters/MovingComponent.h"
#include "game/enemies/Bullet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/MuzzleFlash.h"
#include "game/enemies/WallContainer.h"
#include "game/enemies/Weapon.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using Vantor::Bullet;
using Vantor::EnemyController;

// Fires a guard's weapon in a small built level, steps the world frame by frame, and reads the
// result from three places: the bullets still in the world, the hits recorded on the Vantor, and
// the nodes under the muzzle. Each test calls SetUpGuard first, since guard stays null until then.
// Shots come either from a direct Shoot, which fires at once, or from TargetInRange, which leaves
// the timing to the weapon. Flight is checked by stepping for a known time and comparing it with
// distance over speed.
class BulletTest : public EnemyFixture {
protected:
    EnemyController* guard = nullptr;

    // A guard at the origin facing +z whose behaviour is switched off, so only its weapon acts.
    void SetUpGuard(const std::vector<WallBox>& walls) {
        BuildLevel(walls);
        guard = SpawnGuard(GuardSettings(), {0, 0, 0}, 0);
        // With the animator off, no behaviour state can chase or shoot, so a test sees only the
        // shots it asks for. Stop then ends any walk already begun, which keeps the muzzle where
        // the distances expect it.
        guard->animator->SetEnabled(false);
        guard->movingComponent->Stop();
    }
    size_t Bullets() const { return world.FindComponents<Bullet>().size(); }
};

class ThroughHostageTest : public BulletTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThroughHostageTest, BulletAimedAtTheVantorPassesThroughAHostageAndStopsAtTheFirstWall) {
    const bool wall = GetParam();
    if (wall)
        SetUpGuard({{{0, 1, 4.5f}, {4, 2, 0.5f}}});
    else
        SetUpGuard({});
    MakeVantor({0, 0, 7});
    auto* hostage = SpawnHostage({0, 0, 2.5f});
    vantor->hostageContainer->Hostages.push_back(hostage);
    Step();
    guard->weapon->Shoot(&vantor->node());
    ASSERT_EQ(Bullets(), 1u);
    StepSeconds(0.3f);  // 4.75 units at 16 per second: past the hostage and the wall
    EXPECT_TRUE(hostage->IsAlive());
    if (wall) {
        EXPECT_EQ(Bullets(), 0u) << "stopped by the wall before its lifetime";
    }
    // After 0.6 s in all, the bullet has had time for 9.6 units, well past the Vantor at 7. A miss
    // here therefore means it was stopped, not that it is still on its way.
    StepSeconds(0.3f);
    EXPECT_EQ(vantorHits->hits, wall ? 0 : 1);
    if (!wall) {
        EXPECT_EQ(vantorHits->lastDamage, guard->weapon->settings->Damage);
    }
    EXPECT_EQ(Bullets(), 0u);
}

// Bool() yields false and true, so the body runs once in the open and once with the wall.
INSTANTIATE_TEST_SUITE_P(WallOrNot, ThroughHostageTest, ::testing::Bool());

TEST_F(BulletTest, BulletThatHitsNothingVanishesWhenItReachesTheAimPoint) {
    SetUpGuard({});
    Node* mark = world.ActiveScene().CreateRoot("Mark");
    mark->tag = "Nobody";
    mark->localPosition = {0, 0, 8};
    Step();
    guard->weapon->Shoot(mark);
    Bullet* b = world.FindComponent<Bullet>();
    ASSERT_NE(b, nullptr);
    Vec3 muzzle = guard->weapon->Muzzle()->Position();
    // The bullet aims 0.3 above the mark's own position, so the flight time is measured to that
    // raised point and not to the node itself.
    float expected = (Vec3{0, 0.3f, 8} - muzzle).Length() / b->speed;
    EXPECT_NEAR(b->LiveTime(), expected, 1e-5);
    // The bullet is destroyed during the test, so b must not be used after that. The Ref can still
    // be tested and turns false once the node is gone.
    engine::Ref<Node> bullet(&b->node());
    // Stopping three frames early leaves the bullet at most a short way from the aim point: at 60
    // frames a second and 16 units per second that is 0.8, inside the tolerance of 1. The later
    // five frames end two frames past its lifetime.
    StepSeconds(expected - 3 * kDt);
    ASSERT_TRUE(bullet);
    EXPECT_NEAR(bullet->Position().z, 8.0f, 1.0f);
    StepSeconds(5 * kDt);
    EXPECT_FALSE(bullet);
}

TEST_F(BulletTest, ShotLeavesAMuzzleFlashAtTheMuzzle) {
    SetUpGuard({});
    MakeVantor({0, 0, 4});
    Step();
    guard->weapon->Shoot(&vantor->node());
    Node* muzzle = guard->weapon->Muzzle();
    ASSERT_EQ(muzzle->ChildCount(), 1u);
    Node* flash = muzzle->Child(0);
    EXPECT_NE(flash->GetComponent<Vantor::MuzzleFlash>(), nullptr);
    EXPECT_EQ(flash->localPosition, (Vec3{0, 0, 0}));
    StepSeconds(0.5f);
    EXPECT_EQ(muzzle->ChildCount(), 0u);
}

TEST_F(BulletTest, AutomaticFireShootsEveryReloadTimeWhileATargetIsSet) {
    SetUpGuard({});
    MakeVantor({0, 0, 4});
    Step();
    const float reload = guard->weapon->settings->ReloadTime;  // longer than a bullet's flight
    std::vector<double> shots;
    const double start = engine::Time::time;
    guard->weapon->TargetInRange(&vantor->node());
    size_t flying = 0;
    // Two and a half reloads leave room for exactly two shots: with a reload of 0.7 s the loop
    // ends at 1.75 s, after shots near 0.7 and 1.4 and before one at 2.1. A shot is noticed as a
    // rise in the bullet count from one frame to the next.
    for (int i = 0; i < static_cast<int>(2.5f * reload / kDt); ++i) {
        Step();
        if (Bullets() > flying) shots.push_back(engine::Time::time);
        flying = Bullets();
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0] - start, reload + kDt, 1.5 * kDt);
    EXPECT_NEAR(shots[1] - shots[0], reload, 1.5 * kDt);
    EXPECT_EQ(guard->weapon->Target(), &vantor->node());

    guard->weapon->TargetOutOfRange(&vantor->node());
    EXPECT_EQ(guard->weapon->Target(), nullptr);
    // A bullet already in the air may still land after the target is cleared, so it gets time to
    // do so before the hit count is taken.
    StepSeconds(0.4f);
    int hits = vantorHits->hits;
    StepSeconds(2 * reload);
    EXPECT_EQ(vantorHits->hits, hits);
}

TEST_F(BulletTest, WallContainerMakesDrawnWallsSolidAndTaggedSoThatBulletsStopThere) {
    SetUpGuard({});
    auto walls = std::make_unique<Node>("Walls");
    walls->AddComponent<Vantor::WallContainer>();
    Node* drawn = walls->CreateChild("Block");  // a drawn wall without a collider
    drawn->localPosition = {0, 1, 3};
    drawn->AddComponent<engine::MeshRenderer>()->size = {4, 2, 0.5f};
    Node* group = walls->CreateChild("Around");  // a group's renderer covers nothing
    group->AddComponent<engine::MeshRenderer>()->size = {0, 0, 0};
    Node* outer = group->CreateChild("Outer");  // undrawn, already on the wall layer
    outer->layer = engine::Layers::Wall;
    outer->localPosition = {0, 1, -3};
    outer->AddComponent<engine::Collider>()->size = {4, 2, 0.5f};
    // The scene takes over the tree here, and the pointers to its nodes stay usable. The checks
    // follow without a Step, so the walls must be finished by the time AddRoot returns.
    world.ActiveScene().AddRoot(std::move(walls));

    auto* box = drawn->GetComponent<engine::Collider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vec3{4, 2, 0.5f}));
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_EQ(drawn->tag, "Wall");
    EXPECT_EQ(drawn->layer, engine::Layers::Wall);
    EXPECT_EQ(group->GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(outer->tag, "Wall");

    MakeVantor({0, 0, 6});
    Step();
    guard->weapon->Shoot(&vantor->node());
    StepSeconds(0.6f);
    EXPECT_EQ(vantorHits->hits, 0);
    EXPECT_EQ(Bullets(), 0u);
    engine::PhysicsHit hit;
    EXPECT_TRUE(engine::Physics::Get().Raycast({0, 0, 0}, {0, 0, 1}, 6, engine::Layers::Mask(engine::Layers::Wall), hit));
    // The block is centred at z 3 and is 0.5 deep, so its near face lies at 2.75.
    EXPECT_NEAR(hit.distance, 2.75f, 0.01f);
}

// Shots are pooled: the second bullet is the first one's node used again. It must fly as a
// new one would, carrying nothing of its last shot: not spent, its clock at zero, aimed at its
// own target (a stale "Player" tag would hit the Vantor standing in its way).
TEST_F(BulletTest, ABulletUsedAgainCarriesNothingOfItsLastShot) {
    SetUpGuard({});
    MakeVantor({0, 0, 2});
    Node* mark = world.ActiveScene().CreateRoot("Mark");
    mark->tag = "Nobody";
    mark->localPosition = {0, 0, 8};
    Step();
    guard->weapon->Shoot(&vantor->node());
    Bullet* first = world.FindComponent<Bullet>();
    ASSERT_NE(first, nullptr);
    Node* firstNode = &first->node();
    engine::Ref<Node> firstLife(firstNode);
    ASSERT_TRUE(StepUntil([&] { return Bullets() == 0; }, 1.0f));
    EXPECT_EQ(vantorHits->hits, 1);
    EXPECT_FALSE(firstLife) << "a destroyed bullet reads as gone, kept or not";

    guard->weapon->Shoot(mark);
    Bullet* second = world.FindComponent<Bullet>();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(&second->node(), firstNode) << "the spent bullet is the one used again";
    EXPECT_FALSE(firstLife);
    const Vec3 muzzle = guard->weapon->Muzzle()->Position();
    EXPECT_NEAR(second->LiveTime(), (Vec3{0, 0.3f, 8} - muzzle).Length() / second->speed, 1e-5);
    EXPECT_EQ(second->node().Position(), muzzle);
    engine::Ref<Node> secondLife(&second->node());
    StepSeconds(second->LiveTime() - 3 * kDt);
    ASSERT_TRUE(secondLife) << "it flies its whole time, its clock started again";
    EXPECT_NEAR(secondLife->Position().z, 8.0f, 1.0f);
    EXPECT_EQ(vantorHits->hits, 1) << "passed through the Vantor: it aims at the mark now";
    StepSeconds(5 * kDt);
    EXPECT_FALSE(secondLife);
}

// Pooled muzzle flashes keep the particle system a flash adds (made ahead, or left by its last
// life); each must start as a flash built from the template does: as many sparks as one shot
// makes, moving from the frame after. The first flash here is such a new one.
TEST_F(BulletTest, AFlashUsedAgainSparksAsANewOne) {
    SetUpGuard({});
    MakeVantor({0, 0, 4});
    Step();
    Node* muzzle = guard->weapon->Muzzle();
    std::vector<Node*> flashes;
    std::vector<std::vector<float>> ages;  // each flash's sparks' ages, two frames after
    for (int shot = 0; shot < 3; ++shot) {
        if (shot == 0)
            engine::Instantiate(guard->weapon->settings->GunFirePS, muzzle->Position(), muzzle->Yaw(), muzzle);
        else
            guard->weapon->Shoot(&vantor->node());
        ASSERT_EQ(muzzle->ChildCount(), 1u);
        flashes.push_back(muzzle->Child(0));
        Step(2);
        auto* ps = flashes.back()->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_TRUE(ps->Enabled());
        EXPECT_EQ(static_cast<int>(ps->particles.size()), flashes.back()->GetComponent<Vantor::MuzzleFlash>()->count);
        ages.emplace_back();
        for (const engine::Particle& p : ps->particles) ages.back().push_back(p.age);
        StepSeconds(0.5f);
        EXPECT_EQ(muzzle->ChildCount(), 0u);
    }
    EXPECT_EQ(flashes[2], flashes[1]) << "the flash node is used again";
    EXPECT_EQ(ages[1], ages[0]);
    EXPECT_EQ(ages[2], ages[0]);
    EXPECT_EQ(flashes[1]->Components().size(), 2u) << "the particle system was kept, not added twice";
}

}  // namespace
}  // namespace enemytest
