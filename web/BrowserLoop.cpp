#include "web/BrowserLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/Window.h"
#include "app/WindowClock.h"
#include "app/WindowEvents.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/compose/GameApp.h"
#include "game/model/Platform.h"
#include "game/stage/DynamicCameraLimit.h"
#include "game/view/GameView.h"
#include "sdk/ads/AdOverlayView.h"

extern "C" {
void vantor_save_storage();
void vantor_first_frame();
}

namespace web {

namespace {

// Everything a running page holds. It lives until the tab closes: the frames outlive main().
struct Page {
    explicit Page(const app::Options& options, std::unique_ptr<app::Window> w)
        : window(std::move(w)),
          audio((options.assetsDir / "Sounds").string(), engine::AudioMode::Device),
          game({options.assetsDir, options.dataDir, options.ads}),
          renderer(window->Target(), options.assetsDir.string()),
          view(renderer) {
        Vantor::Platform::audio = &audio;
    }
    std::unique_ptr<app::Window> window;
    engine::AudioService audio;
    engine::World world;
    Vantor::GameApp game;
    engine::Renderer renderer;
    Vantor::GameView view;
    app::WindowEvents events;
    app::WindowClock clock;
    bool hidden = false, paused = false, drawn = false;
    std::string stateJson;
};

Page* page = nullptr;

void ApplyPause() {
    bool want = page->hidden || page->events.Background();
    if (want == page->paused) return;
    page->paused = want;
    page->game.SetPaused(want);
}

void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) page->events.Handle(e);
    ApplyPause();
    int w = 0, h = 0;
    SDL_GetWindowSize(page->window->Sdl(), &w, &h);
    if (w > 0 && h > 0) {
        Vantor::DynamicCameraLimit::screenWidth = static_cast<float>(w);
        Vantor::DynamicCameraLimit::screenHeight = static_cast<float>(h);
    }
    float dt = page->clock.Tick();
    page->game.Ads().Advance(dt);
    if (page->paused) return;
    page->world.Step(dt * Vantor::GameView::MomentTimeScale());
    page->view.Draw();
    sdk::AdOverlayView::Draw(page->renderer, page->game.Ads());
    page->renderer.EndFrame();
    if (!page->drawn) {
        page->drawn = true;
        vantor_first_frame();
    }
}

}  // namespace

int RunInBrowser(const app::Options& options) {
    // Errors and warnings of the game reach the browser's console.
    engine::Log::AddSink([](const engine::LogEntry& e) {
        if (e.severity != engine::Severity::Info) std::cerr << engine::SeverityName(e.severity) << ": " << e.text << "\n";
    });
    engine::PrefStore::flushed = [] { vantor_save_storage(); };
    std::string error;
    std::unique_ptr<app::Window> window = app::Window::Open("Vantor", error);
    if (!window) {
        std::cerr << "vantor: " << error << "\n";
        return 1;
    }
    engine::Random::Seed(options.seedGiven ? options.seed : SDL_GetPerformanceCounter());
    page = new Page(options, std::move(window));
    page->game.Start();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

}  // namespace web

extern "C" {

// The page was hidden or shown again: a hidden page gets no frames, so the pause (and the save
// it makes) happens here and now.
EMSCRIPTEN_KEEPALIVE void vantor_page_visibility(int hidden) {
    using namespace web;
    if (!page) return;
    page->hidden = hidden != 0;
    ApplyPause();
}

// The runner's state snapshot, with what a test of the page needs to touch the right places:
// the Vantor's point and each pressable button's rectangle in the game's 540x960 layout.
EMSCRIPTEN_KEEPALIVE const char* vantor_state_json() {
    using web::page;
    if (!page) return "null";
    nlohmann::json s = page->game.StateSnapshot();
    s["paused"] = page->paused;
    nlohmann::json rects = nlohmann::json::object();
    for (engine::Button* b : engine::World::Current().FindComponents<engine::Button>()) {
        if (!b->CanBePressed()) continue;
        if (const auto* r = b->node().GetComponent<engine::UiRect>()) {
            engine::Rect box = r->ScreenRect();
            rects[b->node().name] = {box.x, box.y, box.w, box.h};
        }
    }
    s["buttonRects"] = rects;
    if (s.contains("vantor")) {
        const auto& p = s["vantor"]["position"];
        engine::Vec2 at = engine::Input::Get().projection.GroundToScreen({p[0].get<float>(), 0, p[2].get<float>()});
        s["vantorScreen"] = {at.x, at.y};
    }
    page->stateJson = s.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return page->stateJson.c_str();
}
}
