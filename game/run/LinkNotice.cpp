/*
 * Each failure event rearms one countdown that Update runs down, so a second failure while the
 * message shows restarts the full time.
 */
#include "game/run/LinkNotice.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/run/SystemBrowser.h"

namespace Vantor {

void LinkNotice::Awake() {
    if (message) message->SetActive(false);
    SystemBrowser::Failed.Subscribe(this, "HandleLinkFailed", [this] { HandleLinkFailed(); });
}

// The event is static and outlives this component, and its callback captures this.
void LinkNotice::OnDestroy() { SystemBrowser::Failed.UnsubscribeAll(this); }

void LinkNotice::HandleLinkFailed() {
    timer = showFor;
    if (message) message->SetActive(true);
}

void LinkNotice::Update() {
    if (timer <= 0) return;
    timer -= engine::Time::deltaTime;
    if (timer <= 0 && message) message->SetActive(false);
}

}  // namespace Vantor
