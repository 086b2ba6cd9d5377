#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"

struct SDL_Window;

namespace app {

// The game's window: portrait, resizable, its renderer drawing the 540x960 logical screen
// scaled to fit whatever size the window has (letterboxed, never stretched).
class Window {
public:
    // Starts SDL's video and opens the window at the largest whole-screen-fitting size up to
    // 540x960. Null, with `error` set, when there is no display or renderer.
    static std::unique_ptr<Window> Open(const std::string& title, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::RenderTarget& Target() { return *target; }
    SDL_Window* Sdl() const { return window; }
    // Whether presenting waits for the display (otherwise the loop paces itself).
    bool VSync() const { return vsync; }
    // Between the window and the whole screen (the desktop's resolution, no mode change).
    void ToggleFullScreen();

private:
    Window() = default;

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::RenderTarget> target;
    bool vsync = false;
};

}  // namespace app
