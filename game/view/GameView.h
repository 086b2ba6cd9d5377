#pragma once
#include <vector>

#include "engine/render/Camera2D.h"
#include "game/view/UiView.h"
#include "game/view/WorldView.h"

namespace engine {
class Renderer;
class Scene;
struct ScreenProjection;
}  // namespace engine

namespace Vantor {

// One frame of the whole game: the level through the follow camera's mapping (the one taps
// use), then the interface. The ad network draws its banner and videos over it.
class GameView {
public:
    explicit GameView(engine::Renderer& renderer);

    // Clears and draws the current world's frame; the caller ends the frame (headless: makes
    // it readable; window: presents, so read or save pixels before that).
    void Draw();

    static engine::Camera2D CameraFor(const engine::ScreenProjection& projection);
    // Over the still frame while the player has paused the game.
    static void DrawPauseVeil(engine::Renderer& renderer);
    // For a window: how fast to run the world now (briefly below 1 right after a death or a
    // win, so the moment is seen; game timers are untouched, only real time stretches).
    static float MomentTimeScale();

private:
    engine::Renderer& screen;
    WorldView world;
    UiView ui;
    std::vector<engine::Scene*> scenes;
};

}  // namespace Vantor
