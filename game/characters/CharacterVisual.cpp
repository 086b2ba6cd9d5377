/*
 * Empties a container node and gives it one new model, whose own scale is overwritten.
 */
#include "game/characters/CharacterVisual.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace Vantor {

void CharacterVisual::Clear(engine::Node& container) {
    // The pointers are copied first, so changes to the child list during the second loop cannot
    // upset the iteration.
    std::vector<engine::Node*> old;
    for (auto& child : container.Children()) old.push_back(child.get());
    for (engine::Node* child : old) {
        child->SetActive(false);
        engine::World::Current().Destroy(child);
    }
}

engine::Node* CharacterVisual::Replace(engine::Node& container, std::unique_ptr<engine::Node> visual) {
    Clear(container);
    engine::Node* added = container.AddChild(std::move(visual));
    added->localScale = {1, 1, 1};
    return added;
}

}  // namespace Vantor
