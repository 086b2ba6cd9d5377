#include "game/run/SaveNotice.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "game/model/Platform.h"

namespace Vantor {

void SaveNotice::Awake() {
    if (message) message->SetActive(false);
    Update();
}

void SaveNotice::Update() {
    const std::string& problem = Platform::prefs ? Platform::prefs->SaveProblem() : std::string();
    const bool failing = !problem.empty();
    if (failing && text) text->text = kText + problem;
    if (failing == showing) return;
    showing = failing;
    if (message) message->SetActive(failing);
}

}  // namespace Vantor
