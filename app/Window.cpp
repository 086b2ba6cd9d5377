#include "app/Window.h"

#include <SDL.h>

#include <algorithm>

namespace app {

namespace {

// 540x960, shrunk to fit the screen's usable height (a laptop is shorter than a phone is tall).
SDL_Point InitialSize() {
    const int w = engine::RenderTarget::kLogicalWidth, h = engine::RenderTarget::kLogicalHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return {w, h};
    float scale = std::min({1.0f, (usable.h - 48) / static_cast<float>(h), (usable.w - 16) / static_cast<float>(w)});
    scale = std::max(scale, 0.35f);
    return {static_cast<int>(w * scale), static_cast<int>(h * scale)};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Touches are handled as fingers; mouse events that SDL makes up from them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    std::unique_ptr<Window> w(new Window());
    SDL_Point size = InitialSize();
    w->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window, engine::RenderTarget::kLogicalWidth / 4,
                             engine::RenderTarget::kLogicalHeight / 4);
    w->target = engine::RenderTarget::CreateForWindow(w->window);
    if (!w->target) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    // The software renderer accepts the vsync flag and still presents at once.
    if (SDL_GetRendererInfo(w->target->Sdl(), &info) == 0)
        w->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    return w;
}

void Window::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Window::~Window() {
    target.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace app
