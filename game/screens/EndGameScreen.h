#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Node;
}

namespace Vantor {

// Shown once every level is finished: darkens the view, reveals its rows, and its button
// starts the levels again from the first one with the prestige raised.
class EndGameScreen : public engine::Component {
public:
    engine::Image* bgImage = nullptr;
    engine::Node* finishedGo = nullptr;
    engine::Node* textGo = nullptr;
    engine::Node* buttonGo = nullptr;  // carries the restart button

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void HandleReset();

private:
    engine::Routine Opening();
};

}  // namespace Vantor
