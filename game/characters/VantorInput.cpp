#include "game/characters/VantorInput.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "game/characters/VantorController.h"
#include "game/characters/EnemyRoster.h"
#include "game/characters/FollowerCharacter.h"
#include "game/characters/GuardCharacter.h"
#include "game/model/Utils.h"

namespace Vantor {

using engine::Vec3;

namespace {
constexpr float kTapMinSqrDistance = 1.0f;       // a tap this close to the Vantor orders nothing
constexpr float kDragMinSqrDistance = 0.25f;     // ground units, from the last order
constexpr float kDragMinSqrPixels = 25.0f;       // screen pixels, from the last order
}  // namespace

void VantorInput::Awake() {
    if (!characterController) characterController = node().GetComponent<VantorController>();
}

void VantorInput::Update() {
    const engine::Pointer& pointer = engine::Input::Get().Primary();
    // A touch that starts on a button or panel belongs to the interface, down to its release.
    // So does a touch that went down while no frame ran (the tap that ends a pause).
    if (pointer.down) touchOnUi = engine::UiEventSystem::Get().PointerOverUi();
    if (pointer.down) touchSeen = true;
    if (touchOnUi || (pointer.held && !touchSeen)) {
        if (!pointer.held) touchOnUi = touchSeen = false;
        return;
    }
    if (pointer.down) {
        Vec3 p = groundPlane.GetPlaneCoord(pointer.position);
        if ((p - node().Position()).SqrLength() > kTapMinSqrDistance) {
            MoveTo(p);
            lastCoord = p;
            lastMousePos = pointer.position;
        }
    }
    if (pointer.held) {
        Vec3 p = groundPlane.GetPlaneCoord(pointer.position);
        if ((p - lastCoord).SqrLength() > kDragMinSqrDistance &&
            (pointer.position - lastMousePos).SqrLength() > kDragMinSqrPixels) {
            IsDragging = true;
            MoveTo(p);
            lastCoord = p;
            lastMousePos = pointer.position;
        }
    }
    if (pointer.released) IsDragging = touchSeen = false;
}

void VantorInput::MoveTo(Vec3 p) {
    if (!characterController) return;
    float reach = characterController->settings.KillRadius;
    if (EnemyRoster* roster = characterController->roster) {
        for (int i = 0; i < roster->GuardCount(); ++i) {
            GuardCharacter* enemy = roster->GuardAt(i);
            if (Utils::GetSqrDistance2D(enemy->node().Position(), p) < reach * reach) {
                characterController->TrackEnemy(enemy);
                return;
            }
        }
        // Onto the hostage itself: the grid cell nearest the touch may stop short of it.
        if (FollowerCharacter* hostage = roster->WaitingHostageNear(p, reach)) {
            characterController->FetchHostage(*hostage);
            return;
        }
    }
    characterController->MoveTo(p);
}

}  // namespace Vantor
