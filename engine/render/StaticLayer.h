#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct SDL_Texture;

namespace engine {

class Renderer;

// Keeps the pixels of shapes that come out the same frame after frame (a level's floor and
// walls while the camera rests, lights that stand still) in a texture, and copies them back
// instead of rasterising them again. The software renderer spends most of a frame filling
// triangles; a copy is one pass over the pixels.
// The layer is painted the second frame in a row its list is the same, so a moving camera
// pays nothing extra; it is dropped as soon as the list changes in any bit.
class StaticLayer {
public:
    // Replace: the layer holds the whole frame so far, over the clear colour, and is copied
    // over the target as the frame's first drawing. Add: the layer holds light over black
    // and is added to what is there.
    enum class Mode { Replace, Add };

    StaticLayer(Renderer& renderer, Mode mode) : renderer(renderer), mode(mode) {}
    ~StaticLayer();
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;

    // Draws the list from the layer and answers true, or answers false and draws nothing:
    // the caller then draws the list itself.
    bool Show(const DrawList& list);

private:
    Renderer& renderer;
    Mode mode;
    SDL_Texture* texture = nullptr;
    DrawList kept;  // what the texture holds when painted, else the last list offered
    Color keptClear{};
    bool painted = false;
    PixelBox box;
    std::vector<unsigned char> light;  // Add: the layer's pixels in the box
};

}  // namespace engine
