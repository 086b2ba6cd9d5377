#pragma once
#include <span>

#include "engine/ui/Rect.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class Renderer;
class Scene;
}  // namespace engine

namespace Vantor {

// Draws the interface: every active node on the UI layer with a UiRect, in tree order (later
// nodes on top), with the alpha of its canvas groups. A button's face is darker while it is
// held and grey while it cannot be pressed, its caption with it.
class UiView {
public:
    explicit UiView(engine::Renderer& renderer) : screen(renderer) {}

    void Draw(std::span<engine::Scene* const> scenes);

private:
    void Visit(const engine::Node& node, float alpha, const engine::Button* button);
    void DrawImage(const engine::Image& image, engine::Rect rect, float alpha, const engine::Button* button,
                   bool face);
    void DrawShape(const engine::Image& image, engine::Rect rect, engine::Color color);
    void DrawSprite(const engine::Image& image, engine::Rect rect, engine::Color color);
    float FittingSize(const engine::Label& label, float boxWidth);
    void DrawLabel(const engine::Label& label, engine::Rect rect, float alpha, const engine::Button* button);

    engine::Renderer& screen;
};

}  // namespace Vantor
