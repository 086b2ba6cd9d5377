/*
 * Builds UI nodes from a few nested steps: MakeButton uses Panel, Box and Text, and Text uses
 * FullScreen. A new node is completed with its UiRect before it joins its parent, which must not
 * be null.
 */
#include "game/screens/UiFactory.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace Vantor {

using engine::Node;
using engine::Vec2;

Node* UiFactory::Panel(Node* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto n = std::make_unique<Node>(name);
    n->layer = engine::Layers::UI;
    auto* r = n->AddComponent<engine::UiRect>();
    r->anchor = anchor;
    // The anchor doubles as the pivot: with an anchor of {1, 1} the node's pivot is {1, 1} too, so
    // the offset is set against matching points of node and parent.
    r->pivot = anchor;
    r->offset = offset;
    r->size = size;
    // Ownership moves to the parent; the returned pointer is only for further set-up.
    return parent->AddChild(std::move(n));
}

Node* UiFactory::FullScreen(Node* parent, const std::string& name) {
    auto n = std::make_unique<Node>(name);
    n->layer = engine::Layers::UI;
    n->AddComponent<engine::UiRect>()->stretch = true;
    return parent->AddChild(std::move(n));
}

engine::Image* UiFactory::Box(Node* node, engine::Color color) {
    auto* img = node->AddComponent<engine::Image>();
    img->color = color;
    return img;
}

engine::Label* UiFactory::Text(Node* parent, const std::string& name, const std::string& text, float fontSize,
                               engine::Color color, engine::TextAlign align) {
    Node* n = FullScreen(parent, name);
    auto* l = n->AddComponent<engine::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    l->align = align;
    return l;
}

engine::Button* UiFactory::MakeButton(Node* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                                      Vec2 offset, Vec2 size, engine::Color face) {
    // Raised before anything uses it, so the caption follows the final height: a 40 by 40 request
    // becomes 72 by 72 with a font size of 30.24.
    size = {std::max(size.x, kThumbPx), std::max(size.y, kThumbPx)};
    Node* n = Panel(parent, name, anchor, offset, size);
    Box(n, face);
    auto* b = n->AddComponent<engine::Button>();
    // An empty caption adds no label child, leaving a plain coloured button.
    if (!caption.empty()) Text(n, "Caption", caption, size.y * 0.42f, {1, 1, 1, 1});
    return b;
}

}  // namespace Vantor
