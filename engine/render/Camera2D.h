#pragma once
#include "engine/core/Math.h"

namespace engine {

// The world seen from above: +x to the right, +z up the screen, the ground point `center`
// under the middle of the screen. Same mapping as the input layer's ground ray, so taps
// land where the finger is over the drawn floor.
struct Camera2D {
    Vec3 center{};
    float pixelsPerUnit = 18.0f;
    Vec2 screenSize{540, 960};
    // Depth cues for things above the floor: they are drawn shifted up the screen by
    // heightLift * pixelsPerUnit per unit of height, and slightly larger, as if nearer to
    // a camera above the screen centre (perspective: growth per unit of height).
    float heightLift = 0.35f;
    float perspective = 0.04f;

    // The ground point under p (its height ignored).
    Vec2 WorldToScreen(Vec3 p) const;
    // The ground point (y = 0) under a pixel; the exact inverse of WorldToScreen.
    Vec3 ScreenToWorld(Vec2 px) const;
    // Where p is drawn, its height included.
    Vec2 WorldToScreenAtHeight(Vec3 p) const;
    // Pixels per world unit for lengths drawn at that height.
    float PixelsAtHeight(float y) const { return pixelsPerUnit * HeightScale(y); }

private:
    float HeightScale(float y) const { return 1.0f + perspective * y; }
};

}  // namespace engine
