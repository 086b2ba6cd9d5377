#pragma once
#include "engine/core/Component.h"

namespace Vantor {

class MainMenuUi;
class VantorUi;

// Escape (a phone's back button): leaves the skin screen for the menu, and during play asks
// the app to pause. The app does the pausing: a paused world runs no frame, so only the app
// can hear the key that resumes it.
class BackKey : public engine::Component {
public:
    MainMenuUi* menuUi = nullptr;
    VantorUi* gameUi = nullptr;

    void Update() override;

    // Whether the player asked for a pause in the current world since the last call; the app
    // takes it after the frame.
    static bool TakePauseRequest();

private:
    // The request waits in the world it was made in, so it never carries over into another run.
    struct PauseRequest {
        bool asked = false;
    };
    bool Playing() const;
};

}  // namespace Vantor
