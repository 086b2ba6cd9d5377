#pragma once
#include <functional>

namespace Vantor {
class GameApp;
}

namespace runner {

// Why the app is paused: the script sent it to the background, a video covers it, the player
// pressed Escape, or the window is away. The game hears of each change once.
class PauseState {
public:
    explicit PauseState(Vantor::GameApp& game) : game(game) {}
    void Apply();
    void SetScriptPaused(bool p);
    void SetCovered(bool on);
    // The front end's window is out of sight (focus lost, minimised); never headless.
    void SetBackground(bool away);
    bool Paused() const { return paused; }
    bool Covered() const { return covered; }
    bool ByPlayer() const { return byPlayer; }

    // The player's own pause (Escape during play): taken after the frame that asked for it.
    // No frame of the world runs while it lasts, so the app steps the input alone and ends
    // it on the next Escape. Answers whether it read the input (a replay does the same).
    void TakePlayerRequest();
    bool ListenForResume(float dt);
    // Pauses from outside the game's own frames (the script, the window, the player): what a
    // replay plays again. The video's cover it makes by itself.
    std::function<void(bool)> outsideChanged;

private:
    Vantor::GameApp& game;
    bool paused = false, scriptPaused = false, covered = false, byPlayer = false, outsidePaused = false;
    bool background = false;
};

}  // namespace runner
