#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace Vantor {

class CharacterController;
class EnemyController;

// The first level of a new player: a hand over the first guard, the second guard standing
// still until the first one is down.
class Tutorial : public engine::Component {
public:
    engine::Node* handGo = nullptr;
    bool tutorialRunning = false;

    void Awake() override;
    void OnDestroy() override;
    void HandleLevelStarted(int level);
    void HandleCharacterKilled(EnemyController* character);
    void StartTutorial();
    void ShowHand(engine::Vec3 position);
    void HideHand();

private:
    EnemyController* Guard(int index) const;
};

}  // namespace Vantor
