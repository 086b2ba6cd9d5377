/*
 * Draws a frame in two passes over one list of scenes: the world through a camera copied from the
 * input projection, then the interface on top. BeginFrame has to come first, as it clears to the
 * backdrop.
 */
#include "game/view/GameView.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/view/ViewCues.h"
#include "game/view/ViewPalette.h"

namespace Vantor {

using P = ViewPalette;

GameView::GameView(engine::Renderer& renderer) : screen(renderer), world(renderer), ui(renderer) {}

engine::Camera2D GameView::CameraFor(const engine::ScreenProjection& projection) {
    engine::Camera2D camera;
    camera.center = projection.center;
    camera.pixelsPerUnit = projection.pixelsPerUnit;
    camera.screenSize = projection.screenSize;
    camera.heightLift = projection.heightLift;
    return camera;
}

void GameView::DrawPauseVeil(engine::Renderer& r) {
    engine::Vec2 size = r.Size();
    r.FillRect({0, 0, size.x, size.y}, P::kPauseVeil);
    r.Text("PAUSED", {size.x * 0.5f, size.y * 0.44f}, 64, P::kPauseText, engine::Align::Center, true);
    r.Text("Tap to play on", {size.x * 0.5f, size.y * 0.52f}, 26, P::kPauseHint, engine::Align::Center, false);
}

float GameView::MomentTimeScale() { return ViewCues::MomentTimeScale(); }

void GameView::Draw() {
    screen.BeginFrame(P::kBackdrop);
    auto& w = engine::World::Current();
    // Assigning replaces last frame's list, so the persistent scene is appended once and no
    // pointer from an earlier frame lingers.
    scenes = w.LoadedScenes();
    // Nodes that survive scene loads (overlays of the services) go over everything else.
    scenes.push_back(&w.PersistentScene());
    // The projection is read anew each frame, so the picture follows a change at once.
    world.Draw(CameraFor(engine::Input::Get().projection), scenes);
    ui.Draw(scenes);
}

}  // namespace Vantor
