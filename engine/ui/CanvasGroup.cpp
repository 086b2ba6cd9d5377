/*
 * Combines the group settings of a node and its ancestors by walking up to the root; nodes without
 * a group change nothing.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine {

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float a = 1.0f;
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

bool CanvasGroup::EffectiveInteractable(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
