/*
 * Keeps the requested shots sorted by time and writes to PNG those the clock has reached. Without
 * a window, the first due shot creates a target, renderer and view that later shots reuse; with
 * one, the caller's drawn frame is saved instead. Both paths end in WriteDue, which drops each
 * shot once it has been tried.
 */
#include "runner/Screenshots.h"

#include <algorithm>

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "game/view/GameView.h"

namespace runner {

namespace {
constexpr double kSlack = 1e-6;  // frame times add up with rounding
}

Screenshots::Screenshots(std::vector<Screenshot> shots, std::filesystem::path assets)
    : pending(std::move(shots)), assetsDir(std::move(assets)) {
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.time < b.time; });
}

Screenshots::~Screenshots() = default;

// With the slack, a shot for 1.0 is already due at a clock of 0.9999999.
bool Screenshots::Due(double clock) const { return !pending.empty() && pending.front().time <= clock + kSlack; }

bool Screenshots::CaptureDue(double clock) {
    if (!Due(clock)) return true;
    if (!target) {
        target = engine::RenderTarget::CreateHeadless();
        if (!target) return false;
        renderer = std::make_unique<engine::Renderer>(*target, assetsDir.string());
        view = std::make_unique<Vantor::GameView>(*renderer);
    }
    view->Draw();
    if (overlay) overlay(*renderer);
    renderer->EndFrame();
    return WriteDue(clock, *renderer);
}

bool Screenshots::CaptureDue(double clock, engine::Renderer& frame) {
    if (!Due(clock)) return true;
    return WriteDue(clock, frame);
}

bool Screenshots::WriteDue(double clock, engine::Renderer& frame) {
    bool ok = true;
    while (Due(clock)) {
        const Screenshot& shot = pending.front();
        std::error_code ec;
        if (shot.file.has_parent_path()) std::filesystem::create_directories(shot.file.parent_path(), ec);
        if (!frame.SavePng(shot.file.string())) ok = false;  // the renderer logs why
        // Removed even when the save failed, or this loop would never end; `shot` dangles from
        // here on.
        pending.erase(pending.begin());
    }
    return ok;
}

}  // namespace runner
