// Hostages: waiting, following, dying; and guards shooting the ones that follow.
#include <vector>

#include "engine/anim/Animator.h"
#include "game/characters/MovingComponent.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/HostageHitComponent.h"
#include "game/model/Utils.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using Vantor::HostageController;

// Tests here call MakeVantor before Joined, because a follower is entered in that Vantor's hostage
// list.
class HostageTest : public EnemyFixture {
protected:
    // Enters the hostage in the list by hand and then starts it following. The MarkEffect child is
    // added first, so that a test can check that following removes it.
    HostageController* Joined(Vec3 at, const std::string& name) {
        auto* h = SpawnHostage(at, name);
        h->node().CreateChild("MarkEffect");
        vantor->hostageContainer->Hostages.push_back(h);
        h->Follow(vantor);
        return h;
    }
    static bool MovingFlag(HostageController* h) { return h->animator->GetBool("moving"); }
};

TEST_F(HostageTest, WaitingHostageStandsStill) {
    BuildLevel({});
    MakeVantor({0, 0, 0});
    auto* h = SpawnHostage({5, 0, 5});
    Step(30);
    EXPECT_EQ(h->Vantor, nullptr);
    EXPECT_FALSE(MovingFlag(h));
    EXPECT_LT(Vantor::Utils::GetDistance2D(h->node().Position(), {5, 0, 5}), 1e-3f);
}

TEST_F(HostageTest, FollowerDropsItsMarkerAndTrailsAtFollowDistance) {
    BuildLevel({});
    MakeVantor({0, 0, 0});
    auto* h = Joined({6, 0, 0}, "Hostage_0");
    EXPECT_EQ(h->Vantor, vantor);
    EXPECT_TRUE(h->following);
    Step();
    EXPECT_EQ(h->node().Find("MarkEffect"), nullptr);

    // The flag is collected over 120 frames, two seconds, because it is down again once the
    // hostage has arrived; looking only at the end would miss the walk.
    bool sawMoving = false;
    for (int i = 0; i < 120; ++i) {
        Step();
        sawMoving = sawMoving || MovingFlag(h);
    }
    EXPECT_TRUE(sawMoving);
    EXPECT_NEAR(Vantor::Utils::GetDistance2D(h->node().Position(), vantor->node().Position()), h->followDistance, 0.15f);
    EXPECT_FALSE(MovingFlag(h)) << "arrived: velocity zero";

    // The Vantor walks off; the hostage keeps its distance behind it.
    for (int i = 0; i < 120; ++i) {
        // Moves the Vantor 0.05 per frame, which is 3 units a second, ending at z -5.95. The extra
        // second after the loop gives the hostage time to close the gap.
        vantor->node().SetPosition({0, 0, -i * 0.05f});
        Step();
    }
    StepSeconds(1.0f);
    EXPECT_NEAR(Vantor::Utils::GetDistance2D(h->node().Position(), vantor->node().Position()), h->followDistance, 0.2f);
}

// StopFollowing clears the Vantor pointer but leaves the last destination in force. The Vantor
// never moves here, so the hostage still ends at the follow distance although it was stopped after
// three frames.
TEST_F(HostageTest, StoppedHostageFinishesItsLastMoveAndStaysListed) {
    BuildLevel({});
    MakeVantor({0, 0, 0});
    auto* h = Joined({8, 0, 0}, "Hostage_0");
    Step(3);
    h->StopFollowing();
    EXPECT_EQ(h->Vantor, nullptr);
    StepSeconds(3.0f);
    EXPECT_NEAR(Vantor::Utils::GetDistance2D(h->node().Position(), vantor->node().Position()), h->followDistance, 0.15f);
    EXPECT_FALSE(MovingFlag(h));
    ASSERT_EQ(vantor->hostageContainer->Hostages.size(), 1u);
    h->Follow(vantor);  // a revive
    EXPECT_EQ(h->Vantor, vantor);
}

// The first hit does only 0.01 damage and must still kill; the second lands on a dead hostage and
// must not raise Died again. Checking which hostage is left in the list shows that the right one
// was taken off, not just that the list got shorter.
TEST_F(HostageTest, AnyHitKillsOnceAndTakesTheHostageOffTheList) {
    BuildLevel({});
    MakeVantor({0, 0, 0});
    auto* first = Joined({3, 0, 0}, "Hostage_0");
    auto* second = Joined({-3, 0, 0}, "Hostage_1");
    int deaths = 0;
    first->Died.Subscribe(this, "d", [&](Vantor::CharacterController*) { ++deaths; });
    auto* hit = first->node().GetComponent<Vantor::HostageHitComponent>();
    hit->Hit(0.01f);
    hit->Hit(50.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(first->Vantor, nullptr);
    EXPECT_FALSE(first->collider->Enabled());
    ASSERT_EQ(vantor->hostageContainer->Hostages.size(), 1u);
    EXPECT_EQ(vantor->hostageContainer->Hostages[0], second);
    // The death trigger needs frames to take effect: the animator enters Death while the world
    // steps, not inside Hit.
    Step(2);
    EXPECT_EQ(first->animator->CurrentState(), "Death");
}

// All three stand on one line: the guard at z 0, the hostage starting at z 3 and the Vantor at z
// 5. The hostage blocks the view, so it must be shot first, and the Vantor can be hit only after
// it has fallen.
TEST_F(HostageTest, GuardShootsTheFollowingHostageInFrontOfTheVantorFirst) {
    BuildLevel({});
    auto* guard = SpawnGuard(GuardSettings(), {0, 0, 0}, 0);
    MakeVantor({0, 0, 5});
    auto* h = Joined({0, 0, 3}, "Hostage_0");
    h->followDistance = 1.5f;  // keeps it at z 3.5, between the two
    int vantorSeen = 0;  // while the hostage stood in between
    ASSERT_TRUE(StepUntil(
        [&] {
            // Sampled only while the hostage lives. Once it is dead the guard may see the Vantor,
            // and counting those lines would spoil the check for zero below.
            if (h->IsAlive()) vantorSeen = LogCount("VisionDetector2D on Detector detected Vantor");
            return !h->IsAlive();
        },
        4.0f));
    EXPECT_EQ(vantorHits->hits, 0);
    EXPECT_EQ(vantorSeen, 0);
    EXPECT_GE(LogCount("VisionDetector2D on Detector detected Hostage_0"), 1);
    EXPECT_TRUE(vantor->hostageContainer->Hostages.empty());
    // Then the Vantor is next.
    EXPECT_TRUE(StepUntil([&] { return vantorHits->hits > 0; }, 4.0f));
    EXPECT_EQ(State(guard), "Shooting");
}

}  // namespace
}  // namespace enemytest
