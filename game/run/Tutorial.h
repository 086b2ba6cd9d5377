#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace Vantor {

class CharacterController;
class EnemyController;
class HostageController;

// The first level of a new player: a hand over the first guard, following it wherever it walks,
// a line that says what to do, and the second guard standing still until the first one is
// down. The first level with hostages says how to free one, until one is freed.
class Tutorial : public engine::Component {
public:
    static constexpr const char* kGuardTip = "Tap the guard to take it down — stay out of the cones";
    static constexpr const char* kHostageTip = "Touch the hostage to free it";

    engine::Node* handGo = nullptr;
    // The line of text and its panel, on the in-level display; hidden while there is nothing to say.
    engine::Node* tipGo = nullptr;
    engine::Label* tipTF = nullptr;
    bool tutorialRunning = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void HandleLevelStarted(int level);
    void HandleCharacterKilled(EnemyController* character);
    void HandleHostageSaved(HostageController* hostage);
    void StartTutorial();
    void ShowHand(engine::Vec3 position);
    void HideHand();

private:
    EnemyController* Guard(int index) const;
    void ShowTip(const std::string& text);
    void HideTip();
    // Whether `level` is the first level of the catalogue that places hostages.
    static bool FirstLevelWithHostages(int level);

    engine::Ref<EnemyController> handGuard;  // the guard the hand follows
    bool hostageTip = false;
};

}  // namespace Vantor
