#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Where frames go: an RGBA surface drawn by SDL's software renderer (headless: no video
// driver, no display), or a window's renderer. Both draw in logical pixels, so the game
// lays itself out for 540x960 whatever the window size.
class RenderTarget {
public:
    static constexpr int kLogicalWidth = 540;
    static constexpr int kLogicalHeight = 960;

    // A width x height surface; nullptr (and a logged error) when SDL cannot make one.
    static std::unique_ptr<RenderTarget> CreateHeadless(int width = kLogicalWidth, int height = kLogicalHeight);
    // Accelerated with vsync when the platform allows it, software otherwise. The window
    // stays the caller's.
    static std::unique_ptr<RenderTarget> CreateForWindow(SDL_Window* window, int logicalWidth = kLogicalWidth,
                                                         int logicalHeight = kLogicalHeight);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool Headless() const { return surface != nullptr; }
    // The frame's own pixels (headless only; flushed before any direct change), else null.
    SDL_Surface* Pixels() const { return surface; }
    SDL_Renderer* Sdl() const { return renderer; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Output pixels per logical pixel (1 headless; above 1 on a large or high-DPI window), in
    // quarter steps. Text is rasterised at this scale so it stays sharp when scaled up.
    float PixelScale() const;

    void BeginFrame(Color clear);
    // Headless: makes the pixels readable. Windowed: presents (read pixels before this).
    void EndFrame();
    bool SavePng(const std::string& path);
    // The colour at a logical pixel; transparent black outside the target.
    Color ReadPixel(int x, int y);

private:
    RenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);
    SDL_Surface* ReadBack();

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless only
    int width = 0;
    int height = 0;
};

}  // namespace engine
