#pragma once
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace engine {
class Button;
class Image;
class UiRect;
}

namespace Vantor {

// Small helpers that build UI nodes in code: every node gets a UiRect.
struct UiFactory {
    // The least width and height of anything a thumb presses: 48 dp on the 540-pixel-wide
    // screen of a 360 dp phone.
    static constexpr float kThumbPx = 72.0f;
    // The strip along the top that the in-level display keeps for itself; the level is
    // framed below it.
    static constexpr float kHudBarPx = 108.0f;
    static engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                               engine::Vec2 size);
    static engine::Node* FullScreen(engine::Node* parent, const std::string& name);
    static engine::Image* Box(engine::Node* node, engine::Color color);
    static engine::Label* Text(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                               engine::Color color, engine::TextAlign align = engine::TextAlign::Center);
    // A button node named `name` with a face colour and a caption label child; never
    // smaller than kThumbPx either way.
    static engine::Button* MakeButton(engine::Node* parent, const std::string& name, const std::string& caption,
                                      engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, engine::Color face);
};

}  // namespace Vantor
