#include "engine/render/StaticLayer.h"

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace engine {

StaticLayer::~StaticLayer() {
    if (texture) SDL_DestroyTexture(texture);
}

bool StaticLayer::Show(const DrawList& list) {
    if (!renderer.LayersUsable() || (mode == Mode::Add && !renderer.CanAddPixels())) return false;
    // Replacing the frame is only right before anything else is on it.
    if (mode == Mode::Replace && renderer.DrawnSinceBegin()) return false;
    // Light is added to the frame: over black, the layer holds the sum of what it adds.
    const Color clear = mode == Mode::Replace ? renderer.ClearColor() : Color{0, 0, 0, 1};
    if (!list.SameAs(kept) || !(clear == keptClear)) {
        kept = list;
        keptClear = clear;
        painted = false;
        return false;
    }
    if (!painted) {
        if (!renderer.PaintLayer(texture, kept, clear)) return false;
        const PixelBox screen{0, 0, static_cast<int>(renderer.Size().x), static_cast<int>(renderer.Size().y)};
        box = mode == Mode::Replace ? screen : kept.Box(0, kept.Size()).Intersection(screen);
        if (mode == Mode::Add && !renderer.ReadLayer(texture, box, light)) return false;
        painted = true;
    }
    if (mode == Mode::Replace)
        renderer.CopyLayer(texture, box);
    else
        renderer.AddPixels(light, box);
    return true;
}

}  // namespace engine
