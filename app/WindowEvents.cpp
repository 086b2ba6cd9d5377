/*
 * Sorts each SDL event into pointer, key, window or app-life work: input is queued on
 * engine::Input, while pausing, quitting and redrawing are kept as flags for the owner to poll.
 * Mouse and finger share one pointer: whichever goes down first holds it, through mouseHeld or
 * finger, until its own release or LoseFocus, so the two are not set together. Losing focus,
 * minimising and going to the background have a flag each, because each ends with its own event.
 */
#include "app/WindowEvents.h"

#include "engine/input/Input.h"

namespace app {

using engine::Input;
using engine::Vec2;

// With the default 540x960 screen, a finger at {0.5, 0.25} gives {270, 240}.
Vec2 WindowEvents::FingerPoint(const SDL_TouchFingerEvent& e) const {
    return {e.x * logicalSize.x, e.y * logicalSize.y};
}

void WindowEvents::SetCovered(bool on) {
    // Only the change to covered cancels what is held, keys included. Their releases are swallowed
    // while the cover is up, so without this the game would still see them down afterwards.
    if (on && !covered) LoseFocus();
    covered = on;
}

void WindowEvents::Handle(const SDL_Event& e) {
    if (covered) {
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            coverTap)
            coverTap({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        else if (e.type == SDL_FINGERDOWN && coverTap)
            coverTap(FingerPoint(e.tfinger));
        // Input stops here even with no coverTap set; window, quit and app events go on to the
        // switch below, so a covered game can still be paused or closed.
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            case SDL_KEYDOWN:
            case SDL_KEYUP: return;
            default: break;
        }
    }
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as made-up mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger) break;
            mouseHeld = true;
            Input::Get().QueueDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld) break;
            Input::Get().QueueMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld) break;
            mouseHeld = false;
            Input::Get().QueueUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
            if (finger || mouseHeld) break;  // a second finger does not steer
            finger = e.tfinger.fingerId;
            Input::Get().QueueDown(FingerPoint(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            // An empty optional equals no id, so this also drops moves after LoseFocus has let the
            // finger go.
            if (finger != e.tfinger.fingerId) break;
            Input::Get().QueueMove(FingerPoint(e.tfinger));
            break;
        case SDL_FINGERUP:
            if (finger != e.tfinger.fingerId) break;
            // A second finger still on the screen does not take over: its moves match no held id
            // until it is pressed anew.
            finger.reset();
            Input::Get().QueueUp(FingerPoint(e.tfinger));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(e.key); break;
        case SDL_WINDOWEVENT: HandleWindow(e.window); break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            appBackground = true;
            LoseFocus();
            break;
        case SDL_APP_DIDENTERFOREGROUND: appBackground = false; break;
        case SDL_APP_TERMINATING:
        case SDL_QUIT: quit = true; break;
        default: break;
    }
}

void WindowEvents::HandleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            LoseFocus();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised = true;
            LoseFocus();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised = false;
            exposed = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: exposed = true; break;
        case SDL_WINDOWEVENT_CLOSE: quit = true; break;
        default: break;
    }
}

engine::Key WindowEvents::KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_s: return engine::Key::S;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return engine::Key::Escape;  // a phone's back button
        case SDLK_F11: return engine::Key::F11;
        default: return engine::Key::Other;
    }
}

void WindowEvents::HandleKey(const SDL_KeyboardEvent& e) {
    engine::Key key = KeyOf(e.keysym.sym);
    if (key == engine::Key::Other) return;
    if (e.type == SDL_KEYUP) return Input::Get().QueueKeyUp(key);
    if (e.repeat) return;  // holding a key is one press
    // F11 is queued as a key press as well as switching the screen.
    if (key == engine::Key::F11 && toggleFullScreen) toggleFullScreen();
    Input::Get().QueueKeyDown(key);
}

// A finger, button or key still down when the window goes away would never come up.
void WindowEvents::LoseFocus() {
    // Sent every time, since held keys are not tracked here. The pointer is cancelled only if
    // held, so minimising right after losing focus queues no second pointer cancel.
    Input::Get().QueueKeysCancel();
    if (mouseHeld || finger) Input::Get().QueueCancel();
    mouseHeld = false;
    finger.reset();
}

}  // namespace app
