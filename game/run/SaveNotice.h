#pragma once
#include "engine/core/Component.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace Vantor {

// Tells the player that progress is not being kept: after each save that fails, `message` shows
// "Progress could not be saved: <reason>" for a few seconds. The game plays on from memory and
// every later save tries again; one that works takes the notice away at once.
class SaveNotice : public engine::Component {
public:
    static constexpr const char* kText = "Progress could not be saved: ";

    engine::Node* message = nullptr;
    engine::Label* text = nullptr;
    float showFor = 4.0f;

    void Awake() override;
    void Update() override;
    bool Showing() const { return timer > 0; }

private:
    void Show(bool on);

    float timer = 0;
    int failuresSeen = 0;
};

}  // namespace Vantor
