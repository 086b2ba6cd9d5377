/*
 * Resolves a node's canvas rectangle by recursion: each call asks for the nearest UiRect above, up
 * to the full canvas, and nothing is cached.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Node.h"

namespace engine {

Rect UiRect::ParentRect(const Node& node) {
    for (const Node* p = node.Parent(); p; p = p->Parent())
        if (auto* r = p->GetComponent<UiRect>()) return r->ScreenRect();
    return {0, 0, kCanvasWidth, kCanvasHeight};
}

Rect UiRect::ScreenRect() const {
    Rect parent = ParentRect(node());
    Rect r;
    if (stretch) {
        r = {parent.x + margin, parent.y + margin, parent.w - 2 * margin, parent.h - 2 * margin};
    } else {
        float ax = parent.x + parent.w * anchor.x + offset.x;
        float ay = parent.y + parent.h * anchor.y + offset.y;
        r = {ax - size.x * pivot.x, ay - size.y * pivot.y, size.x, size.y};
    }
    Vec3 s = node().localScale;
    if (s.x != 1.0f || s.y != 1.0f) {
        float px = r.x + r.w * pivot.x, py = r.y + r.h * pivot.y;
        // Example: x 100, w 200, pivot 0.5 and scale 2 give px 200, then x 0 and w 400; the pivot
        // point stays put.
        r = {px - (px - r.x) * s.x, py - (py - r.y) * s.y, r.w * s.x, r.h * s.y};
    }
    return r;
}

}  // namespace engine
