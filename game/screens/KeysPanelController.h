#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}

namespace Vantor {

class ITweenCgAlpha;

// The in-level keys panel: fades in with the keys the player will hold once the level is
// collected, stays four seconds and fades out.
class KeysPanelController : public engine::Component {
public:
    std::vector<engine::Node*> keys;
    ITweenCgAlpha* cgTween = nullptr;

    void Awake() override;
    void KeyCollected(int keysCount);
    void SetKeysCount(int count);

private:
    engine::Routine Show();
};

}  // namespace Vantor
