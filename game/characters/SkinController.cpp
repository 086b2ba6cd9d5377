/*
 * Puts the active skin's model under the container node once, keeping its id and animator, and
 * later works out the wearer's figures from that id.
 */
#include "game/characters/SkinController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/characters/CharacterVisual.h"
#include "game/model/settings/GameSettings.h"

namespace Vantor {

using engine::Node;

void SkinController::Dress() {
    if (dressed) return;
    // Set before the work, so a call that finds no container or no active skin is not tried again
    // by a later one.
    dressed = true;
    if (!skinContainer) skinContainer = node().FindDeep(skinContainerName);
    if (const SkinDefinition* skin = SkinStats::ActiveSkin()) ApplySkinVisual(*skin);
}

void SkinController::ApplySkinVisual(const SkinDefinition& skinDef) {
    if (!skinContainer) return;
    CharacterVisual::Clear(*skinContainer);
    CharacterAnimation = nullptr;
    // Recorded before the visual is checked, so StatsFor still uses this skin when it has no
    // model.
    wornSkin = skinDef.Id;
    if (skinDef.SkinVisual.empty()) {
        engine::Log::Error("Skin " + skinDef.Id + " has no visual");
        return;
    }
    Node* visual = CharacterVisual::Replace(*skinContainer, engine::NodeBuilder::FromTemplate(skinDef.SkinVisual));
    CharacterAnimation = visual->GetComponent<engine::Animator>();
}

SkinStats SkinController::StatsFor(const VantorSettings& base) const {
    // The skin it wears: the active one when it was made, as nothing changes skins mid-level.
    const GameSettings* settings = GameSettings::Instance();
    const SkinDefinition* skin = settings ? settings->Skins[wornSkin] : nullptr;
    // Reached when nothing was put on or the id is not in the settings; with no active skin
    // either, a default definition is used.
    if (!skin) skin = SkinStats::ActiveSkin();
    return SkinStats::For(skin ? *skin : SkinDefinition{}, base, SkinStats::CurrentLevelCoefficient());
}

}  // namespace Vantor
