/*
 * Turns a per-frame sight test into start and finish events. Update collects the Vantor and its
 * hostages, tests each one, and compares the combined result with `detected`, so an event is sent
 * only when that result changes. Disabling the detector during a detection also counts as losing
 * sight, except while the world shuts down.
 */
#include "game/enemies/VisionDetector2D.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/characters/VantorController.h"
#include "game/characters/HostageContainer.h"
#include "game/enemies/HostageController.h"
#include "game/model/Utils.h"

namespace Vantor {

using engine::Log;
using engine::Node;

void VisionDetector2D::Start() { FindVantor(); }

VantorController* VisionDetector2D::FindVantor() {
    // The search is repeated whenever the reference is empty, so a Vantor that appears after Start
    // is still found.
    if (!vantor) vantor = world().FindComponent<VantorController>();
    return vantor.Get();
}

Node* VisionDetector2D::VantorNode() const { return vantor ? &vantor->node() : nullptr; }

bool VisionDetector2D::Sees(const Node& target) const {
    // The sector test comes first, so no visibility check is made for targets outside it.
    if (!Utils::IsInRange2D(target, node(), Range(), Angle())) return false;
    // Written every frame a guard has someone in its sector: put together in the log's own
    // entry, with no string built for it.
    Log::Info({"Target ", target.name, " in range2d"});
    engine::Vec3 self = node().Position(), t = target.Position();
    // The line of sight ends at the detector's own height, which keeps it level whatever the
    // target's height.
    if (!Utils::IsVisible(self, {t.x, self.y, t.z}, target.tag, Range())) return false;
    Log::Info({"VisionDetector2D on ", node().name, " detected ", target.name});
    return true;
}

bool VisionDetector2D::InSight(const Node& target) const {
    if (!Utils::IsInRange2D(target, node(), Range(), Angle())) return false;
    engine::Vec3 self = node().Position(), t = target.Position();
    return Utils::IsVisible(self, {t.x, self.y, t.z}, target.tag, Range());
}

void VisionDetector2D::Update() {
    VantorController* v = FindVantor();
    if (!v) return;
    possibleTargets.clear();
    // Under protection the list stays empty, so a running detection finishes in this same update.
    if (!v->Protected()) possibleTargets.push_back(&v->node());
    if (v->hostageContainer && !v->Protected())
        for (FollowerCharacter* h : v->hostageContainer->Hostages) possibleTargets.push_back(&h->node());

    bool sees = false;
    for (Node* target : possibleTargets)  // every target is examined, for its log lines
        if (Sees(*target)) sees = true;

    // The targets count as one: if the Vantor hides while a hostage is still seen, neither event
    // is sent.
    if (sees && !detected) {
        detected = true;
        DetectionStarted.Invoke(&v->node());
    } else if (!sees && detected) {
        detected = false;
        DetectionFinished.Invoke(&v->node());
    }
}

void VisionDetector2D::OnDisable() {
    if (!detected) return;
    // Cleared before the event goes out, so a handler that asks IsDetecting gets the new state.
    detected = false;
    if (world().ShuttingDown()) return;  // the game is closing: nobody lost sight of anything
    Node* v = VantorNode();
    Log::Info("VisionDetector2D on " + node().name + ": detection of " + (v ? v->name : std::string("Vantor")) +
              " finished, the detector was disabled");
    // The node can be null here, when the Vantor is gone or was never found, so handlers must
    // allow for that.
    DetectionFinished.Invoke(v);
}

}  // namespace Vantor
