#include "app/WindowRun.h"

#include <SDL.h>

#include <iostream>
#include <memory>

#include "app/Window.h"
#include "app/WindowClock.h"
#include "app/WindowEvents.h"
#include "engine/render/Renderer.h"
#include "runner/DataFolderLock.h"
#include "runner/Session.h"
#include "sdk/ads/AdOverlayView.h"
#include "sdk/ads/SimulatedMediation.h"

namespace app {

// The window's loop around the session: events in, one Session::Frame, then pacing to the
// display, or a sleep until the next event while the app is away. The app pauses while the
// window is in the background (the profile is saved then) and pauses once more on the way out,
// so closing the window saves too.
int RunWindowed(const runner::Options& options) {
    // A seed makes a windowed run repeatable too; without one every game differs.
    const uint64_t seed = options.seedGiven ? options.seed : SDL_GetPerformanceCounter();
    runner::DataFolderLock lock(options.dataDir);  // before the window: a second game opens none
    std::string error;
    std::unique_ptr<Window> window = Window::Open("Vantor", error);
    if (!window) {
        std::cerr << "vantor: " << error << " (use --headless to run without a window)\n";
        return 1;
    }
    runner::Session session(options, {seed, WindowClock::kTargetFrameTime, engine::AudioMode::Device, &window->Target()});
    WindowEvents events;
    WindowClock frameClock;
    session.coverChanged = [&events](bool on) { events.SetCovered(on); };
    events.coverTap = [&session](engine::Vec2 p) {
        if (sdk::AdOverlayView::CloseButton(session.Renderer()->Size()).Contains(p)) session.Ads().PressClose();
    };
    events.toggleFullScreen = [&window] { window->ToggleFullScreen(); };

    while (!session.Over()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.Handle(e);
        if (events.QuitRequested()) break;
        runner::FrameInput frame;
        int w = 0, h = 0;
        SDL_GetWindowSize(window->Sdl(), &w, &h);
        if (w > 0 && h > 0) frame.screen = engine::Vec2{static_cast<float>(w), static_cast<float>(h)};
        frame.background = events.Background();
        frame.exposed = events.Exposed();
        frame.dt = frameClock.Tick();
        if (session.Frame(frame).idle) {
            events.TakeExposed();  // the still picture was drawn again if it had to be
            SDL_WaitEventTimeout(nullptr, 50);  // sleep until the window is back
        } else {
            frameClock.Pace(window->VSync());
        }
    }
    return session.End(true);
}

}  // namespace app
