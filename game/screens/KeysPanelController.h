#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace Vantor {

// Shows the keys held during a level.
class KeysPanelController : public engine::Component {
public:
    std::vector<engine::Node*> keyItems;
    void KeyCollected(int keys);
};

}  // namespace Vantor
