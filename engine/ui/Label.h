#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A line of text in the node's rectangle.
class Label : public Component {
public:
    std::string text;
    float fontSize = 28.0f;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = true;
};

}  // namespace engine
