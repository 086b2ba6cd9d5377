#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// Layout of a UI node inside its parent's rectangle. The anchor and pivot are fractions of
// the parent's and own size; `stretch` fills the parent less the margins. The node's local
// scale (tweened by bumps) scales the rectangle about its pivot.
class UiRect : public Component {
public:
    static constexpr float kCanvasWidth = 540.0f;
    static constexpr float kCanvasHeight = 960.0f;

    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{};  // from the anchor point, pixels, +y down
    Vec2 size{100, 100};
    bool stretch = false;
    float margin = 0.0f;

    Rect ScreenRect() const;
    static Rect ParentRect(const Node& node);
};

}  // namespace engine
