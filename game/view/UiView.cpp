/*
 * Walks the node trees of the scenes depth first and paints straight to the renderer. Visit hands
 * two things down the tree, the alpha multiplied so far and the nearest button above, so a caption
 * or icon takes on its button's state without searching for it. An image then goes to DrawSprite
 * or DrawShape, a label through FittingSize to the text calls. No state is kept between frames, so
 * what covers what follows from the order of the walk alone.
 */
#include "game/view/UiView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/view/ColorOps.h"
#include "game/view/ViewPalette.h"

namespace Vantor {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr float kPressedShade = 0.74f;
constexpr float kPressDepthPx = 3.0f;   // a held button sinks by this much
constexpr float kMinFontPx = 10.0f;

// A press counts only while the button can be pressed, so Held and Unusable are never both true.
bool Held(const engine::Button* b) { return b && b->IsPressed() && b->CanBePressed(); }
bool Unusable(const engine::Button* b) { return b && !b->CanBePressed(); }
}  // namespace

void UiView::Draw(std::span<engine::Scene* const> scenes) {
    for (engine::Scene* scene : scenes)
        for (const auto& root : scene->Roots()) Visit(*root, 1.0f, nullptr);
}

void UiView::Visit(const engine::Node& node, float alpha, const engine::Button* button) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* group = node.GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
    // Groups multiply, so 0.5 inside 0.5 gives 0.25, and a group at 0 hides its whole subtree.
    if (alpha <= 0.0f) return;
    // A nested button takes over for its own subtree only; the parameter is a copy, so siblings
    // keep the outer one.
    if (auto* own = node.GetComponent<engine::Button>()) button = own;
    auto* rect = node.layer == engine::Layers::UI ? node.GetComponent<engine::UiRect>() : nullptr;
    // A node that fails this test paints nothing itself, but its children are still visited.
    if (rect && rect->Enabled()) {
        Rect r = rect->ScreenRect();
        if (Held(button)) r.y += kPressDepthPx;
        if (auto* image = node.GetComponent<engine::Image>(); image && image->Enabled())
            DrawImage(*image, r, alpha, button, button && &button->node() == &node);
        if (auto* label = node.GetComponent<engine::Label>(); label && label->Enabled())
            DrawLabel(*label, r, alpha, button);
    }
    for (const auto& child : node.Children()) Visit(*child, alpha, button);
}

// A button's own face gets a drop edge below it so it reads as something to press.
void UiView::DrawImage(const engine::Image& image, Rect rect, float alpha, const engine::Button* button, bool face) {
    Color color = ColorOps::Fade(image.color, alpha);
    if (Unusable(button))
        color = ColorOps::Fade(ColorOps::Greyed(color), 0.8f);
    else if (Held(button))
        color = ColorOps::Shade(color, kPressedShade);
    if (color.a <= 0) return;
    if (!image.sprite.empty()) return DrawSprite(image, rect, color);
    // A held face has moved down to exactly where the edge would be, so the edge is left out.
    // Faint faces go without it as well, since the darker copy lies under the whole face and would
    // show through.
    if (face && !Held(button) && color.a > 0.5f) {
        Rect edge{rect.x, rect.y + kPressDepthPx, rect.w, rect.h};
        DrawShape(image, edge, ColorOps::Shade(color, 0.55f));
    }
    DrawShape(image, rect, color);
}

void UiView::DrawShape(const engine::Image& image, Rect rect, Color color) {
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    Vec2 c = rect.Center();
    float radius = std::min(rect.w, rect.h) * 0.5f;
    // Starting from radius 0 makes a partial fill a pie slice, not a band.
    if (image.radialFill && fill < 1.0f) return screen.Ring(c, 0.0f, radius, fill, color);
    if (fill < 1.0f) rect.w *= fill;  // a bar filled from the left
    switch (image.shape) {
        case engine::ImageShape::Rect: screen.FillRect(rect, color); break;
        case engine::ImageShape::RoundedRect: screen.FillRoundedRect(rect, image.cornerRadius, color); break;
        case engine::ImageShape::Circle: screen.FillCircle(c, radius, color); break;
    }
}

// Sprites keep their proportions inside the rectangle: icons are square, rectangles not.
void UiView::DrawSprite(const engine::Image& image, Rect rect, Color color) {
    Vec2 size = screen.Textures().Size(image.sprite);
    if (size.x > 0 && size.y > 0 && rect.w > 0 && rect.h > 0) {
        // The smaller ratio wins: a 64 by 64 icon in a 200 by 100 box gets min(3.125, 1.5625) and
        // is drawn 100 by 100 in the middle.
        float scale = std::min(rect.w / size.x, rect.h / size.y);
        Vec2 c = rect.Center();
        rect = {c.x - size.x * scale * 0.5f, c.y - size.y * scale * 0.5f, size.x * scale, size.y * scale};
    }
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.radialFill || fill >= 1.0f) return screen.Image(image.sprite, rect, color, image.radialFill ? fill : 1.0f);
    // Clipping cuts the picture where a narrower rectangle would squeeze it. The clip has to be
    // cleared afterwards or it would cut later drawing too.
    screen.SetClip({rect.x, rect.y, rect.w * fill, rect.h});
    screen.Image(image.sprite, rect, color);
    screen.ClearClip();
}

// Long texts shrink to their box instead of running over its edge (or the screen's). Glyphs
// do not scale exactly with the size, so the guess is checked and stepped down.
float UiView::FittingSize(const engine::Label& label, float boxWidth) {
    float size = label.fontSize;
    // Leaves 4 pixels on each side. Being at least 1, it also keeps the division below away from
    // zero, because that is reached only with a width above it.
    float room = std::max(boxWidth - 8.0f, 1.0f);
    float width = screen.MeasureText(label.text, size, label.bold).x;
    if (width <= room) return size;
    // At size 40 a text 300 wide with 200 of room gets floor(26.67) = 26, then loses at most four
    // more pixels, one at a time.
    size = std::max(kMinFontPx, std::floor(size * room / width));
    for (int i = 0; i < 4 && size > kMinFontPx && screen.MeasureText(label.text, size, label.bold).x > room; ++i)
        size = std::max(kMinFontPx, size - 1.0f);
    return size;
}

void UiView::DrawLabel(const engine::Label& label, Rect rect, float alpha, const engine::Button* button) {
    if (label.text.empty()) return;
    Color color = ColorOps::Fade(label.color, alpha);
    // The extra lightening sets the caption off from its equally greyed face: white becomes 0.70,
    // then 0.79.
    if (Unusable(button)) color = ColorOps::Fade(ColorOps::Lighten(ColorOps::Greyed(color), 0.3f), 0.8f);
    if (color.a <= 0) return;
    float size = FittingSize(label, rect.w);
    engine::Align align = engine::Align::Center;
    Vec2 at = rect.Center();
    if (label.align == engine::TextAlign::Left) {
        align = engine::Align::Left;
        at.x = rect.x;
    } else if (label.align == engine::TextAlign::Right) {
        align = engine::Align::Right;
        at.x = rect.x + rect.w;
    }
    // The shadow falls 6% of the font size, 3 pixels at size 50. It goes first to lie under the
    // text and takes the text's final alpha so both fade together.
    float drop = std::max(1.0f, size * 0.06f);
    screen.Text(label.text, {at.x, at.y + drop}, size, ColorOps::Fade(ViewPalette::kTextShadow, color.a), align,
                label.bold);
    screen.Text(label.text, at, size, color, align, label.bold);
}

}  // namespace Vantor
