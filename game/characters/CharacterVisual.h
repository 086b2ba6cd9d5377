#pragma once
#include <memory>

namespace engine {
class Node;
}

namespace Vantor {

// A character's model slot: the one visual under a container node.
struct CharacterVisual {
    // Removes what the container held and puts `visual` in, at scale 1. The old models are
    // switched off at once, so their animators never run beside the new one until they go.
    static engine::Node* Replace(engine::Node& container, std::unique_ptr<engine::Node> visual);
    // Only the removal.
    static void Clear(engine::Node& container);
};

}  // namespace Vantor
