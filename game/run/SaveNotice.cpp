/*
 * Watches the preference store's failure counter and shows the notice when it differs from
 * failuresSeen. If a problem already stands, Awake sets failuresSeen one below the counter: with 3
 * failures it holds 2, and the first Update shows the notice.
 */
#include "game/run/SaveNotice.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/model/Platform.h"

namespace Vantor {

void SaveNotice::Awake() {
    if (message) message->SetActive(false);
    // A failure before this screen was made is told on it too.
    if (Platform::prefs && !Platform::prefs->SaveProblem().empty()) failuresSeen = Platform::prefs->FailedSaves() - 1;
}

void SaveNotice::Show(bool on) {
    timer = on ? showFor : 0;
    if (message) message->SetActive(on);
}

void SaveNotice::Update() {
    if (!Platform::prefs) return;
    const engine::PrefStore& prefs = *Platform::prefs;
    if (prefs.SaveProblem().empty()) {
        if (timer > 0) Show(false);
        failuresSeen = prefs.FailedSaves();
        return;
    }
    if (prefs.FailedSaves() != failuresSeen) {
        failuresSeen = prefs.FailedSaves();
        if (text) text->text = kText + prefs.SaveProblem();
        Show(true);
        // The countdown starts on the next frame, so a new failure gets the full showFor again.
        return;
    }
    if (timer <= 0) return;
    timer -= engine::Time::deltaTime;
    if (timer <= 0) Show(false);
}

}  // namespace Vantor
