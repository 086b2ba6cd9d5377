/*
 * Puts a skin on the character in two separate halves: ApplySkinVisual swaps the model under the
 * container and takes its animator, while ApplySkinData turns the skin's stats into hit points and
 * speed. Awake runs both for the active skin. Revive repeats only the data half, so the model and
 * wornSkin stay as they are.
 */
#include "game/characters/SkinController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/characters/CharacterVisual.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/VantorController.h"
#include "game/characters/VantorHpComponent.h"
#include "game/model/settings/GameSettings.h"
#include "game/progression/SkinStats.h"

namespace Vantor {

using engine::Node;

void SkinController::Awake() {
    if (!skinContainer) skinContainer = node().FindDeep(skinContainerName);
    const SkinDefinition* skin = SkinStats::ActiveSkin();
    if (!skin) return;
    ApplySkinVisual(*skin);
    ApplySkinData(*skin);
}

VantorController* SkinController::Owner() const { return node().GetComponentInParent<VantorController>(); }

void SkinController::ApplySkinVisual(const SkinDefinition& skinDef) {
    if (!skinContainer) return;
    CharacterVisual::Clear(*skinContainer);
    // Reset along with the old model, so a skin without a visual leaves no pointer to the former
    // animator.
    CharacterAnimation = nullptr;
    // Set before the visual is checked, so Revive can still look up the stats of a skin that has
    // no model.
    wornSkin = skinDef.Id;
    if (skinDef.SkinVisual.empty()) {
        engine::Log::Error("Skin " + skinDef.Id + " has no visual");
        return;
    }
    Node* visual = CharacterVisual::Replace(*skinContainer, engine::NodeBuilder::FromTemplate(skinDef.SkinVisual));
    CharacterAnimation = visual->GetComponent<engine::Animator>();
}

void SkinController::ApplySkinData(const SkinDefinition& skinDef) {
    VantorController* vantor = Owner();
    // An explicitly set settings pointer wins over the owning controller's; with neither, hit
    // points and speed stay untouched.
    const VantorSettings* base = vantorSettings ? vantorSettings : vantor ? &vantor->settings : nullptr;
    if (!base) return;
    SkinStats stats = SkinStats::For(skinDef, *base, SkinStats::CurrentLevelCoefficient());
    speed = stats.speed;
    // The controller may not have woken yet: then its parts are found on its node.
    Node& owner = vantor ? vantor->node() : node();
    VantorHpComponent* hp = vantor && vantor->hp ? vantor->hp : owner.GetComponent<VantorHpComponent>();
    MovingComponent* moving =
        vantor && vantor->movingComponent ? vantor->movingComponent : owner.GetComponent<MovingComponent>();
    // Init sets current and total hit points alike, so applying the data is also a full heal.
    if (hp) hp->Init(stats.health);
    if (moving) moving->SetMoveSpeed(stats.speed);
}

void SkinController::Revive() {
    // The skin it wears: the active one when it was made, as nothing changes skins mid-level.
    const GameSettings* settings = GameSettings::Instance();
    const SkinDefinition* skin = settings ? settings->Skins[wornSkin] : nullptr;
    // Covers missing settings and a worn id that the skin list does not know.
    if (!skin) skin = SkinStats::ActiveSkin();
    if (skin) ApplySkinData(*skin);
}

}  // namespace Vantor
