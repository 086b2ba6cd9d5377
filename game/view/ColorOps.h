/*
 * Pure functions on colours, each returning a new value; only Fade and Mix change alpha, and only
 * Shade caps its channels at 1.
 */
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace Vantor {

// Small colour arithmetic for the view.
struct ColorOps {
    static engine::Color Lit(engine::Color c, engine::Color light) {
        return {c.r * light.r, c.g * light.g, c.b * light.b, c.a};
    }
    static engine::Color Shade(engine::Color c, float f) {
        return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
    }
    // Moves each channel the given share of its way to 1: 0.5 with amount 0.3 becomes 0.65.
    static engine::Color Lighten(engine::Color c, float amount) {
        return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    }
    static engine::Color Fade(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
    static engine::Color Mix(engine::Color a, engine::Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Grey of the same lightness, for controls that cannot be used.
    static engine::Color Greyed(engine::Color c) {
        float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        // Squeezes a lightness of 0..1 into 0.25..0.70, so black turns dark grey and white a
        // middling one.
        float g = 0.25f + l * 0.45f;
        return {g, g, g, c.a};
    }
};

}  // namespace Vantor
