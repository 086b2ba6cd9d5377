#include "web/BrowserLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/Window.h"
#include "app/WindowClock.h"
#include "app/WindowEvents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "runner/Session.h"
#include "sdk/ads/AdOverlayView.h"
#include "sdk/ads/SimulatedMediation.h"

// The page's side (library.js).
extern "C" {
void vantor_save_storage();
void vantor_first_frame();
}

namespace web {

namespace {

// Everything a running page holds. It lives as long as the tab: the frames outlive main().
struct Page {
    Page(const runner::Options& options, std::unique_ptr<app::Window> w, uint64_t seed)
        : window(std::move(w)),
          session(options, {seed, app::WindowClock::kTargetFrameTime, engine::AudioMode::Device, &window->Target()}) {}
    std::unique_ptr<app::Window> window;
    runner::Session session;
    app::WindowEvents events;
    app::WindowClock clock;
    bool hidden = false;  // the page is out of sight (tab hidden, app switched, screen locked)
    bool drawn = false;
    std::string stateJson;
};

Page* page = nullptr;

runner::FrameInput Input(double dt) {
    runner::FrameInput frame;
    int w = 0, h = 0;
    SDL_GetWindowSize(page->window->Sdl(), &w, &h);
    if (w > 0 && h > 0) frame.screen = engine::Vec2{static_cast<float>(w), static_cast<float>(h)};
    frame.background = page->hidden || page->events.Background();
    frame.exposed = page->events.Exposed();
    frame.dt = dt;
    return frame;
}

// One animation frame: the events SDL gathered since the last one, then one session frame.
void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) page->events.Handle(e);
    if (page->session.Frame(Input(page->clock.Tick())).idle) page->events.TakeExposed();
    if (!page->drawn && !page->session.Paused()) {
        page->drawn = true;
        vantor_first_frame();
    }
}

}  // namespace

int RunInBrowser(const runner::Options& options) {
    // The game's errors and warnings reach the browser's console.
    engine::Log::AddSink([](const engine::LogEntry& e) {
        if (e.severity != engine::Severity::Info) std::cerr << engine::SeverityName(e.severity) << ": " << e.text << "\n";
    });
    engine::PrefStore::written = [] { vantor_save_storage(); };
    std::string error;
    std::unique_ptr<app::Window> window = app::Window::Open("Vantor", error);
    if (!window) {
        std::cerr << "vantor: " << error << "\n";
        return 1;
    }
    page = new Page(options, std::move(window), options.seedGiven ? options.seed : SDL_GetPerformanceCounter());
    page->session.coverChanged = [](bool on) { page->events.SetCovered(on); };
    page->events.coverTap = [](engine::Vec2 p) {
        if (sdk::AdOverlayView::CloseButton(page->session.Renderer()->Size()).Contains(p)) page->session.Ads().PressClose();
    };
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

}  // namespace web

extern "C" {

// The page was hidden or shown again. A hidden page gets no animation frames, so the pause
// (and the save it makes) is one session frame taken here and now, with no time passing.
EMSCRIPTEN_KEEPALIVE void vantor_page_visibility(int hidden) {
    using web::page;
    if (!page || page->hidden == (hidden != 0)) return;
    page->hidden = hidden != 0;
    page->session.Frame(web::Input(0.0));
}

// The session's state snapshot, with what a test of the page needs to touch the right places:
// the Vantor's point and each pressable button's rectangle, in the game's 540x960 layout.
EMSCRIPTEN_KEEPALIVE const char* vantor_state_json() {
    using web::page;
    if (!page) return "null";
    nlohmann::json s = page->session.State();
    s["paused"] = page->session.Paused();
    nlohmann::json rects = nlohmann::json::object();
    for (engine::Button* b : engine::World::Current().FindComponents<engine::Button>()) {
        if (!b->CanBePressed()) continue;
        if (const auto* r = b->node().GetComponent<engine::UiRect>()) {
            engine::Rect box = r->ScreenRect();
            rects[b->node().name] = {box.x, box.y, box.w, box.h};
        }
    }
    s["buttonRects"] = rects;
    auto onScreen = [](const nlohmann::json& p) {
        engine::Vec2 at = engine::Input::Get().projection.GroundToScreen({p[0].get<float>(), 0, p[2].get<float>()});
        return nlohmann::json::array({at.x, at.y});
    };
    if (s.contains("vantor")) s["vantorScreen"] = onScreen(s["vantor"]["position"]);
    page->stateJson = s.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return page->stateJson.c_str();
}
}
