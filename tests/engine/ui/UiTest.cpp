/*
 * Feeds queued pointer events through Input and World::Step and counts the button clicks that come
 * out. The fixture puts one stretched canvas in the persistent scene; buttons made under it raise
 * a shared counter, and a tap is a press and a release in separate frames. The input tests change
 * the node tree between taps and check which taps reached a button. Two tests need no input: one
 * for button node names, one for scaling about a pivot.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiNames.h"
#include "engine/ui/UiRect.h"

using namespace engine;

// A field name has its first letter raised. A handler name loses a leading "Handle" and gains
// "Button", unless it already ends that way, so HandleTermsOfUseButton does not get the suffix
// twice.
TEST(UiNamesTest, ButtonNodesAreNamedAfterFieldOrHandler) {
    struct Case {
        std::string in, expected;
        bool field;
    };
    for (const Case& c : std::vector<Case>{{"startButton", "StartButton", true},
                                           {"collectButton", "CollectButton", true},
                                           {"HandleAgree", "AgreeButton", false},
                                           {"HandleTermsOfUseButton", "TermsOfUseButton", false},
                                           {"OpenUpgradeScreen", "OpenUpgradeScreenButton", false}}) {
        EXPECT_EQ(c.field ? ButtonNameForField(c.in) : ButtonNameForHandler(c.in), c.expected) << c.in;
    }
}

namespace {
struct UiFixture : ::testing::Test {
    World world;
    Node* canvas = nullptr;
    int clicks = 0;

    void SetUp() override {
        canvas = world.PersistentScene().CreateRoot("Canvas");
        canvas->AddComponent<UiRect>()->stretch = true;
        UiEventSystem::Get();
    }
    Button* MakeButton(Node* parent, const std::string& name, Vec2 center) {
        Node* n = parent->CreateChild(name);
        auto* r = n->AddComponent<UiRect>();
        // With the anchor at the origin and the pivot in the middle, offset is the button's
        // centre. A centre of {100, 100} with size {100, 50} covers x 50 to 150 and y 75 to 125.
        r->anchor = {0, 0};
        r->pivot = {0.5f, 0.5f};
        r->offset = center;
        r->size = {100, 50};
        auto* b = n->AddComponent<Button>();
        // Buttons made here share one counter, so it tells that a button was clicked but not
        // which; a test that must tell them apart adds its own subscriber.
        b->Click.Subscribe(this, name, [this] { ++clicks; });
        return b;
    }
    // The release is queued after a step, so the press gets a frame of its own.
    void TapAt(Vec2 p) {
        Input::Get().QueueDown(p);
        world.Step(1.0f / 60);
        Input::Get().QueueUp(p);
        world.Step(1.0f / 60);
    }
};
}  // namespace

TEST_F(UiFixture, TapClicksTheButtonUnderThePointerOnly) {
    MakeButton(canvas, "A", {100, 100});
    TapAt({100, 100});
    TapAt({300, 300});
    EXPECT_EQ(clicks, 1);
}

// The move is queued before the release, so the pointer has left the button when it comes up,
// within the same frame.
TEST_F(UiFixture, ReleaseOutsideTheButtonDoesNotClick) {
    MakeButton(canvas, "A", {100, 100});
    Input::Get().QueueDown({100, 100});
    world.Step(1.0f / 60);
    Input::Get().QueueMove({400, 400});
    Input::Get().QueueUp({400, 400});
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, 0);
}

// Of the four taps just the third may count: the group is switched off for the first, has zero
// alpha for the second, and the button itself is off for the last.
TEST_F(UiFixture, CanvasGroupsGateInteractionDownTheTree) {
    Node* panel = canvas->CreateChild("Panel");
    panel->AddComponent<UiRect>()->stretch = true;
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* b = MakeButton(panel, "A", {100, 100});

    group->interactable = false;
    TapAt({100, 100});
    EXPECT_FALSE(b->CanBePressed());
    group->interactable = true;
    group->alpha = 0.0f;  // invisible panels take no taps
    TapAt({100, 100});
    group->alpha = 0.5f;
    // The button's node has no group of its own; the 0.5 comes from the panel above it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b->node()), 0.5f);
    TapAt({100, 100});
    b->interactable = false;
    TapAt({100, 100});
    EXPECT_EQ(clicks, 1);
}

// Above covers x 60 to 160 and Below 50 to 150, so a tap at 105 lies inside both; the sibling
// created later wins.
TEST_F(UiFixture, TopmostButtonTakesTheTap) {
    int under = 0;
    Button* below = MakeButton(canvas, "Below", {100, 100});
    below->Click.Subscribe(&under, "count", [&under] { ++under; });
    MakeButton(canvas, "Above", {110, 100});
    TapAt({105, 100});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(clicks, 1);
}

// A full-screen panel drawn over a button takes the tap; the button's own face and label, and
// images that let touches through, do not.
TEST_F(UiFixture, APanelOverAButtonTakesTheTapButTheButtonsOwnFaceDoesNot) {
    Button* b = MakeButton(canvas, "A", {100, 100});
    Node* face = b->node().CreateChild("Face");
    face->AddComponent<UiRect>()->stretch = true;
    face->AddComponent<Image>();
    TapAt({100, 100});
    EXPECT_EQ(clicks, 1) << "its own face is part of the button";

    Node* glass = canvas->CreateChild("Glass");
    glass->AddComponent<UiRect>()->stretch = true;
    glass->AddComponent<Image>()->raycastTarget = false;
    TapAt({100, 100});
    EXPECT_EQ(clicks, 2) << "an image that lets touches through";

    // Unlike the glass, this image keeps the default raycastTarget, and as the last child of the
    // canvas it lies on top.
    Node* backdrop = canvas->CreateChild("Backdrop");
    backdrop->AddComponent<UiRect>()->stretch = true;
    backdrop->AddComponent<Image>();
    TapAt({100, 100});
    EXPECT_EQ(clicks, 2) << "covered by the backdrop";
    backdrop->SetActive(false);
    TapAt({100, 100});
    EXPECT_EQ(clicks, 3);
}

// The pivot is left at its default. 40 x 20 scaled by 1.5 gives 60 x 30, and the centre stays at
// the offset because that default is the middle.
TEST(UiRectTest, ScaleGrowsAboutThePivot) {
    World world;
    Node* n = world.PersistentScene().CreateRoot("n");
    auto* r = n->AddComponent<UiRect>();
    r->anchor = {0, 0};
    r->offset = {100, 100};
    r->size = {40, 20};
    n->localScale = {1.5f, 1.5f, 1};
    Rect rect = r->ScreenRect();
    EXPECT_FLOAT_EQ(rect.w, 60);
    EXPECT_FLOAT_EQ(rect.h, 30);
    EXPECT_FLOAT_EQ(rect.Center().x, 100);
    EXPECT_FLOAT_EQ(rect.Center().y, 100);
}
