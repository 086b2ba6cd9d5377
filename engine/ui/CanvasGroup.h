#pragma once
#include "engine/core/Component.h"

namespace engine {

class Node;

// Alpha and interactivity for a whole UI subtree; nested groups multiply alpha and all
// must be interactable for a button below them to be.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static float EffectiveAlpha(const Node& node);
    static bool EffectiveInteractable(const Node& node);
    static bool EffectiveBlocksRaycasts(const Node& node);
};

}  // namespace engine
