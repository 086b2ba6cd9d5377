#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Keyboard.h"

namespace app {

// Turns the window's SDL events into the game's pointer, keys and the app's life: the mouse
// and the first finger on the screen both drive the primary pointer; the game's keys go to
// the input layer, F11 asks for full screen; focus lost, minimised or
// sent to the background means the app should pause; closing asks to quit.
//
// The window's renderer has already mapped the events to logical pixels (SDL does this for
// a renderer with a logical size): mouse coordinates are logical pixels and finger
// coordinates fractions of the logical screen.
class WindowEvents {
public:
    explicit WindowEvents(engine::Vec2 logicalSize = {540, 960}) : logicalSize(logicalSize) {}

    // Pointer and key events go to engine::Input::Get().
    void Handle(const SDL_Event& event);
    static engine::Key KeyOf(SDL_Keycode code);

    bool Background() const { return !focused || minimised || appBackground; }

    // While covered (a video over the game) no pointer event reaches the game: presses go to
    // `coverTap` in logical pixels instead, and a pointer held when the cover came is dropped.
    void SetCovered(bool on);
    std::function<void(engine::Vec2)> coverTap;
    bool QuitRequested() const { return quit; }
    // F11: switch between window and full screen.
    std::function<void()> toggleFullScreen;
    // The window was uncovered or shown since the last call: its picture must be drawn again
    // even while the game is paused.
    bool Exposed() const { return exposed; }
    bool TakeExposed() {
        bool e = exposed;
        exposed = false;
        return e;
    }

private:
    void HandleWindow(const SDL_WindowEvent& e);
    void LoseFocus();
    void HandleKey(const SDL_KeyboardEvent& e);
    engine::Vec2 FingerPoint(const SDL_TouchFingerEvent& e) const;

    engine::Vec2 logicalSize;
    bool mouseHeld = false;
    std::optional<SDL_FingerID> finger;  // the finger that is the primary pointer
    bool focused = true;
    bool minimised = false;
    bool appBackground = false;
    bool quit = false;
    bool covered = false;
    bool exposed = false;
};

}  // namespace app
