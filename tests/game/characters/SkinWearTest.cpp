// The Vantor in its skin: the model under its skin container, and the skin's hit points and speed,
// again after a revive.
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "engine/anim/Animator.h"
#include "game/characters/SkinController.h"
#include "game/characters/VantorHpComponent.h"

namespace {

using namespace characters_test;
using Vantor::SkinController;
using Vantor::SkinDefinition;

// Checks what wearing a skin changes: the model under the skin container, and the hit points and
// speed the Vantor ends up with. Each test builds the level and spawns a Vantor, whose starting
// skin is already on. The first test inspects that skin; the others put on a definition looked up
// by id in the shared game settings, through ApplySkinVisual for the model alone or through Wear
// for the figures.
class SkinWearTest : public CharacterWorld {
protected:
    // Dereferenced unchecked, so the id must name an existing skin.
    const SkinDefinition& Skin(const char* id) { return *Vantor::GameSettings::Instance()->Skins[id]; }
    engine::Node& Container(SkinController& s) { return *s.skinContainer; }
};

TEST_F(SkinWearTest, NewVantorWearsTheStartingSkinWithoutAProfile) {
    BuildLevel();
    Vantor::VantorController* v = SpawnVantor({0, 0, 0});
    ASSERT_NE(v->skin, nullptr);
    EXPECT_EQ(v->skin->WornSkin(), "reg_standard_male");
    ASSERT_EQ(Container(*v->skin).Children().size(), 1u);
    EXPECT_EQ(v->characterAnimation, v->skin->CharacterAnimation) << "the controller animates the worn model";
    EXPECT_EQ(&v->characterAnimation->node(), Container(*v->skin).Children().front().get());
    EXPECT_FLOAT_EQ(v->GetTotalHp(), v->settings.TotalHP);
    EXPECT_FLOAT_EQ(v->WornStats().speed, v->settings.DefaultSpeed);
}

TEST_F(SkinWearTest, PuttingOnAVisualLeavesOnlyItAtScaleOne) {
    BuildLevel();
    Vantor::VantorController* v = SpawnVantor({0, 0, 0});
    SkinController& skin = *v->skin;
    // An extra child at scale 2 shows that the whole container is cleared, not just the model worn
    // before.
    Container(skin).CreateChild("Leftover")->localScale = {2, 2, 2};
    skin.ApplySkinVisual(Skin("prem_robot"));
    world.Step(kDt);  // the old models go at the end of the frame
    ASSERT_EQ(Container(skin).Children().size(), 1u);
    const engine::Node& worn = *Container(skin).Children().front();
    EXPECT_EQ(worn.name, "Robot");
    EXPECT_EQ(worn.localScale.x, 1.0f);
    EXPECT_EQ(worn.localScale.y, 1.0f);
    EXPECT_EQ(skin.CharacterAnimation, worn.GetComponent<engine::Animator>());
}

TEST_F(SkinWearTest, ReviveRestoresTheFullHitPointsOfTheWornSkin) {
    BuildLevel();
    Vantor::VantorController* v = SpawnVantor({0, 0, 0});
    v->Wear(Skin("reg_tank"));  // +20 % health
    // A base of 100 plus 20 percent.
    ASSERT_FLOAT_EQ(v->GetTotalHp(), 120.0f);
    v->hp->Hit(50);
    // Takes whatever is left after the first hit, so the Vantor dies whatever its total was.
    v->hp->Hit(v->GetHp());
    ASSERT_FALSE(v->IsAlive());
    v->Revive();
    EXPECT_FLOAT_EQ(v->GetHp(), 120.0f);
    EXPECT_FLOAT_EQ(v->GetTotalHp(), 120.0f);
}

TEST_F(SkinWearTest, SpeedSkinSetsTheWalkingSpeed) {
    BuildLevel();
    Vantor::VantorController* v = SpawnVantor({0, 0, 0});
    v->Wear(Skin("prem_ghost"));  // +35 % speed
    // Read from the mover itself, so the skin's speed must have reached the part that walks.
    EXPECT_FLOAT_EQ(Moving(v).moveSpeed, v->settings.DefaultSpeed * 1.35f);
    EXPECT_FLOAT_EQ(v->GetTotalHp(), v->settings.TotalHP);
}

}  // namespace
