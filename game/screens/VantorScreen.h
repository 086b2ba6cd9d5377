#pragma once
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace Vantor {

// Base of the full-screen panels: shown and hidden through the canvas group, at once or
// with a short fade.
class VantorScreen : public engine::Component {
public:
    engine::CanvasGroup* cg = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Show(bool useAnim);
    void Hide(bool useAnim);
    void Change_alpha(float value);
    void Show_complete();
    void Hide_complete();

protected:
    virtual void CustomOpen() {}
    virtual void CustomHide() {}
};

}  // namespace Vantor
