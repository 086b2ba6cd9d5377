#pragma once
#include "engine/core/Component.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace Vantor {

// Tells the player that progress is not being kept: while the last save failed, `message` shows
// "Progress could not be saved: <reason>". The game plays on from memory and every later save
// tries again; the first one that works takes the notice away.
class SaveNotice : public engine::Component {
public:
    static constexpr const char* kText = "Progress could not be saved: ";

    engine::Node* message = nullptr;
    engine::Label* text = nullptr;

    void Awake() override;
    void Update() override;
    bool Showing() const { return showing; }

private:
    bool showing = false;
};

}  // namespace Vantor
