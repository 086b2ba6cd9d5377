#include "game/view/GameView.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/services/AdManager.h"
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

void GameView::Draw() {
    screen.BeginFrame(P::kBackdrop);
    auto& w = engine::World::Current();
    scenes = w.LoadedScenes();
    // Nodes that survive scene loads (overlays of the services) go over everything else.
    scenes.push_back(&w.PersistentScene());
    world.Draw(CameraFor(engine::Input::Get().projection), scenes);
    ui.Draw(scenes);
    DrawBanner();
}

// Where the ad network's banner would sit; the real one comes from its SDK.
void GameView::DrawBanner() {
    if (!AdManager::Instance || !AdManager::Instance->BannerShown()) return;
    engine::Vec2 size = screen.Size();
    engine::Rect strip{0, size.y - P::kBannerHeight, size.x, P::kBannerHeight};
    screen.FillRect(strip, P::kBanner);
    screen.FillRect({strip.x, strip.y, strip.w, 2}, P::kBannerEdge);
    screen.Text("AD  ·  banner", strip.Center(), 20, P::kBannerText, engine::Align::Center, true);
}

}  // namespace Vantor
