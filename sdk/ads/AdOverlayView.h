#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class Renderer;
}

namespace sdk {

class SimulatedMediation;

// What the simulated network puts over the app: the banner strip along the bottom while it is
// displayed, and the full-screen video with its count-down and close button. Drawn after the
// app's own frame, as a real network's views sit above the app's.
struct AdOverlayView {
    // The standard 320 x 50 banner, scaled to the screen as a phone of 360 points' width would.
    static engine::Rect Banner(engine::Vec2 screen);
    // The close button in the video's top right corner.
    static engine::Rect CloseButton(engine::Vec2 screen);
    static void Draw(engine::Renderer& renderer, const SimulatedMediation& ads);
};

}  // namespace sdk
