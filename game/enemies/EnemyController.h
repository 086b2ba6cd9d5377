#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/GuardCharacter.h"
#include "game/enemies/GuardBody.h"
#include "game/model/settings/EnemySettings.h"

namespace engine {
class Animator;
class Collider;
class Node;
}  // namespace engine

namespace Vantor {

class Vision;
class VisionDetector2D;
class Weapon;
class VantorController;
class VantorEvents;

// A guard. Turns what happens around it (the Vantor seen, noises, other guards' shots and
// deaths, the Vantor's death, its own death) into triggers on its behaviour graph and
// movement orders; the behaviour states do the rest, through the `GuardBody` it gives them.
class EnemyController : public GuardCharacter, public GuardBody {
public:
    engine::Event<> VantorDetected;
    std::shared_ptr<const EnemySettings> settings;
    Vision* visionVisual = nullptr;
    Weapon* weapon = nullptr;
    VisionDetector2D* visionDetector = nullptr;
    engine::Collider* collider = nullptr;
    engine::Node* skinContainer = nullptr;
    engine::Animator* animator = nullptr;

    // Child paths of the parts above, as the template names them.
    std::string visionVisualPath = "Vision";
    std::string visionDetectorPath = "Detector";
    std::string weaponPath = "Weapon";
    std::string skinContainerPath = "Skin";

    void Awake() override;
    void OnDestroy() override;

    // Called once by the level run right after creating the guard, before its first frame.
    void Init(std::shared_ptr<const EnemySettings> enemySettings, int index);
    int Index() const { return spawnIndex; }
    bool HasFrontShield() const override { return settings && settings->HasFrontShield; }
    bool HasInSight(const engine::Node& target) const override;

    void SetAnimationTrigger(const std::string& trigger);
    void SetRuntimeAnimationController(const std::string& graphPath);
    // The level run's name for SetRuntimeAnimationController (a spawn point's own graph).
    void SetBehaviourGraph(const std::string& graphPath) { SetRuntimeAnimationController(graphPath); }
    void WarpAgent(engine::Vec3 position);

    // What the behaviour states see of the guard.
    engine::Node& Body() override { return node(); }
    const EnemySettings& Tuning() const override;
    MovingComponent* Movement() const override { return movingComponent; }
    engine::Vec3 LookDirection() const override { return LookDir(); }
    void SetConeAlerted(bool on) override;
    engine::Node* ShootableTarget() const override;
    engine::Node* ChaseTarget() const override;
    void FireAt(engine::Node& target) override;
    void Disable() override;

    void VantorDied();
    void CheckPlace(engine::Vec3 place);

    void HandleVantorDetected(engine::Node* vantor);
    void HandleCharacterKilled(EnemyController* character);
    void HandleEnemyFired(EnemyController* fireEnemy);
    void HandleVantorMakeNoise(VantorController* vantor);

    // The current state of the behaviour graph ("Patrolling", "Shooting", ...), for the state file.
    std::string StateName() const;

protected:
    void CustomDie() override;

private:
    engine::Node* FindPart(const std::string& path) const;
    void BuildVisual();
    void SubscribeHub();
    void UnsubscribeHub();
    VantorController* Vantor() const;

    int spawnIndex = 0;
    engine::Ref<VantorEvents> hub;
    // The level's Vantor, looked up when a state first asks for it.
    mutable engine::Ref<VantorController> vantor;
    mutable bool vantorLookedUp = false;
};

}  // namespace Vantor
