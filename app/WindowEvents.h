#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace app {

// Turns the window's SDL events into the game's pointer and the app's life: the mouse and
// the first finger on the screen both drive the primary pointer; focus lost, minimised or
// sent to the background means the app should pause; closing asks to quit.
//
// The window's renderer has already mapped the events to logical pixels (SDL does this for
// a renderer with a logical size): mouse coordinates are logical pixels and finger
// coordinates fractions of the logical screen.
class WindowEvents {
public:
    explicit WindowEvents(engine::Vec2 logicalSize = {540, 960}) : logicalSize(logicalSize) {}

    // Pointer events go to engine::Input::Get().
    void Handle(const SDL_Event& event);

    bool Background() const { return !focused || minimised || appBackground; }

    // While covered (a video over the game) no pointer event reaches the game: presses go to
    // `coverTap` in logical pixels instead, and a pointer held when the cover came is dropped.
    void SetCovered(bool on);
    std::function<void(engine::Vec2)> coverTap;
    bool QuitRequested() const { return quit; }

private:
    void HandleWindow(const SDL_WindowEvent& e);
    void LoseFocus();
    engine::Vec2 FingerPoint(const SDL_TouchFingerEvent& e) const;

    engine::Vec2 logicalSize;
    bool mouseHeld = false;
    std::optional<SDL_FingerID> finger;  // the finger that is the primary pointer
    bool focused = true;
    bool minimised = false;
    bool appBackground = false;
    bool quit = false;
    bool covered = false;
};

}  // namespace app
