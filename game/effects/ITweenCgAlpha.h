#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace Vantor {

// Fades a canvas group. `time` of TweenTo is the length of a full 0..1 fade, so a fade over
// part of the range takes that part of it.
class ITweenCgAlpha : public engine::Component {
public:
    engine::CanvasGroup* cg = nullptr;  // null: the group on this node
    std::function<void()> onComplete;

    void Awake() override;
    void OnDestroy() override;
    void TweenTo(float startAlpha, float dstAlpha, float time, std::function<void()> onComplete = {});
    void Change_alpha(float alpha);
    void OnComplete();
};

}  // namespace Vantor
