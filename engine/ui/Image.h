#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ImageShape { Rect, RoundedRect, Circle };

// A coloured box or a sprite, optionally filled only partly (radial from the top, clockwise).
class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string sprite;  // texture name under assets/Sprites, empty for a plain shape
    float fillAmount = 1.0f;
    bool radialFill = false;
    ImageShape shape = ImageShape::RoundedRect;
    float cornerRadius = 14.0f;
    bool raycastTarget = true;
};

}  // namespace engine
