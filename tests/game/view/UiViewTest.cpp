// The interface as drawn: tree order, canvas-group alpha, button states, labels, sprites,
// fills and the banner strip.
#include "ViewTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/screens/UiFactory.h"
#include "sdk/ads/AdOverlayView.h"
#include "sdk/ads/SimulatedMediation.h"
#include "game/view/ViewPalette.h"

namespace viewtest {
namespace {

using Vantor::UiFactory;
using Vantor::ViewPalette;

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1};

// Adds a canvas that fills the frame to the base fixture. Positions are in pixels from the top
// left with y growing downwards, so a box's coordinates can be used directly to pick the pixels to
// test.
class UiFrame : public ViewFrame {
protected:
    void SetUp() override {
        ViewFrame::SetUp();
        canvas = Add("Canvas", {});
        // The interface is drawn from this layer; a node moved off it disappears, as the NotUi box
        // below checks.
        canvas->layer = engine::Layers::UI;
        canvas->AddComponent<engine::UiRect>()->stretch = true;
    }
    // A box with its top left corner at (x, y).
    engine::Image* Box(Node* parent, const std::string& name, float x, float y, float w, float h, Color c) {
        Node* n = UiFactory::Panel(parent, name, {0, 0}, {x, y}, {w, h});
        engine::Image* img = UiFactory::Box(n, c);
        // A plain rectangle covers its box right into the corners, whatever shape the factory
        // picks.
        img->shape = engine::ImageShape::Rect;
        return img;
    }
    Color Px(float x, float y) { return Pixel({x, y}); }
    Node* canvas = nullptr;
};

TEST_F(UiFrame, NodesDrawInTreeOrderWithTheAlphaOfTheirGroups) {
    // Under spans x 20 to 120 and Over 70 to 170, so x 40 shows the first alone and x 100 lies in
    // both, where the later node must win.
    Box(canvas, "Under", 20, 20, 100, 60, kRed);
    Box(canvas, "Over", 70, 20, 100, 60, kGreen);
    Node* faded = UiFactory::Panel(canvas, "Faded", {0, 0}, {20, 120}, {100, 60});
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    Box(faded, "Inside", 0, 0, 100, 60, kBlue);
    // Three separate ways to keep a box off the screen: its node inactive, its image disabled, its
    // node on another layer.
    Box(canvas, "Hidden", 20, 220, 100, 60, kRed)->node().SetActive(false);
    Box(canvas, "Switched", 20, 320, 100, 60, kRed)->SetEnabled(false);
    Box(canvas, "NotUi", 20, 420, 100, 60, kRed)->node().layer = engine::Layers::Default;
    Render();

    // At alpha 0.5 an opaque box blends to the plain average of its colour and the backdrop,
    // channel by channel.
    Color half{(kBlue.r + ViewPalette::kBackdrop.r) / 2, (kBlue.g + ViewPalette::kBackdrop.g) / 2,
               (kBlue.b + ViewPalette::kBackdrop.b) / 2, 1};
    struct Case {
        const char* what;
        float x, y;
        Color expected;
    } cases[] = {
        {"earlier node alone", 40, 50, kRed},
        {"later node on top", 100, 50, kGreen},
        {"under a half-transparent group", 70, 150, half},
        {"inactive node", 70, 250, ViewPalette::kBackdrop},
        {"disabled image", 70, 350, ViewPalette::kBackdrop},
        {"node off the UI layer", 70, 450, ViewPalette::kBackdrop},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Px(c.x, c.y), c.expected, 0.02f)) << c.what << ": " << Text(Px(c.x, c.y));
}

TEST_F(UiFrame, ButtonFaceShowsWhetherItIsHeldOrUnusable) {
    enum class State { Idle, Held, NotInteractable, GroupLocked };
    struct Case {
        const char* what;
        State state;
    } cases[] = {{"idle", State::Idle},
                 {"held", State::Held},
                 {"not interactable", State::NotInteractable},
                 {"under a locked group", State::GroupLocked}};
    for (const Case& c : cases) {
        // Each case gets its own holder, destroyed at the end of its round. All the buttons sit in
        // the same place, so one left behind would still be drawn in the next case.
        Node* holder = UiFactory::FullScreen(canvas, std::string("Holder_") + c.what);
        auto* group = holder->AddComponent<engine::CanvasGroup>();
        engine::Button* b = UiFactory::MakeButton(holder, "Go", "GO", {0.5f, 0.5f}, {}, {200, 100}, kGreen);
        if (c.state == State::Held) b->PointerDown();
        if (c.state == State::NotInteractable) b->interactable = false;
        if (c.state == State::GroupLocked) group->interactable = false;
        Render();
        // The button is centred in the 540x960 frame and covers x 170 to 370, y 430 to 530, so
        // this point is 10 pixels above its lower edge.
        Color face = Px(300, 520);  // inside the face, clear of the caption
        switch (c.state) {
            case State::Idle: EXPECT_TRUE(Near(face, kGreen, 0.02f)) << c.what << ": " << Text(face); break;
            case State::Held:
                // The luma of kGreen is 0.524, so a held face has to fall below 0.424.
                EXPECT_LT(Luma(face), Luma(kGreen) - 0.1f) << c.what << ": " << Text(face);
                EXPECT_GT(face.g, face.r + 0.2f) << "keeps its colour: " << Text(face);
                break;
            default:
                // Serves both unusable states. The sum of channel differences is near 0 for a
                // grey, while kGreen itself would give 0.7 + 0.6 = 1.3.
                EXPECT_LT(std::abs(face.r - face.g) + std::abs(face.g - face.b), 0.05f) << c.what << ": grey, not "
                                                                                          << Text(face);
        }
        world.DestroyImmediate(holder);
    }
}

TEST_F(UiFrame, LabelsDrawInsideTheirBoxAndShrinkToFit) {
    Node* box = UiFactory::Panel(canvas, "Box", {0, 0}, {120, 100}, {300, 60});
    // 24 characters in a box 300 pixels wide leave 12.5 pixels each, so the text cannot keep size
    // 40 on one line.
    UiFactory::Text(box, "Text", "MUCH LONGER THAN ITS BOX", 40, {1, 1, 1, 1});
    Render();
    int inside = 0, outside = 0;
    for (int y = 100; y < 160; ++y) {
        // The panel has no image of its own, so whatever differs from the backdrop in here is
        // text.
        for (int x = 120; x < 420; ++x) inside += !Near(Px(x, y), ViewPalette::kBackdrop, 0.05f);
        // Columns 10 and 20 pixels beyond each side of the box, which spans x 120 to 420.
        for (int x : {100, 110, 430, 440}) outside += !Near(Px(x, y), ViewPalette::kBackdrop, 0.05f);
    }
    EXPECT_GT(inside, 300) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "and stays in its box";
}

TEST_F(UiFrame, SpritesKeepTheirShapeAndRadialFillsSweepFromTheTop) {
    Node* icon = UiFactory::Panel(canvas, "Icon", {0, 0}, {20, 20}, {200, 100});
    // The box is 200x100, so a square icon fitted to its height takes x 70 to 170. That leaves x
    // 30 bare.
    UiFactory::Box(icon, {1, 1, 1, 1})->sprite = "Sprites/gem";
    Node* timer = UiFactory::Panel(canvas, "Timer", {0, 0}, {300, 300}, {200, 200});
    auto* fill = UiFactory::Box(timer, kRed);
    fill->shape = engine::ImageShape::Circle;
    fill->radialFill = true;
    // A quarter of a circle centred on (400, 400) with radius 100. Clockwise from the top it
    // covers the upper right, where (440, 360) lies; (360, 440) is in the lower left.
    fill->fillAmount = 0.25f;
    Render();
    EXPECT_FALSE(Near(Px(120, 70), ViewPalette::kBackdrop, 0.05f)) << "the icon in the middle of its box";
    EXPECT_TRUE(Near(Px(30, 70), ViewPalette::kBackdrop, 0.02f)) << "a square icon leaves the sides of a wide box";
    EXPECT_TRUE(Near(Px(440, 360), kRed, 0.02f)) << "the first quarter, top right, is filled";
    EXPECT_TRUE(Near(Px(360, 440), ViewPalette::kBackdrop, 0.02f)) << "the rest is not";
}

// The network draws its banner over the game's frame, along the bottom, only while displayed.
TEST_F(UiFrame, BannerStripShowsWhileTheBannerIsUp) {
    sdk::SimulatedMediation network;
    network.Init("test-app-key", {sdk::AdUnit::Banner});
    network.LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Bottom);
    network.Advance(0.02);
    const Color strip{0.13f, 0.14f, 0.17f, 1};
    // Render cannot be used here, because it ends the frame straight after the view. The overlay
    // has to be drawn between the two to land on top of the game in the same frame.
    auto frame = [&] {
        view->Draw();
        sdk::AdOverlayView::Draw(*renderer, network);
        renderer->EndFrame();
    };
    // The banner has been requested but not displayed, so the strip must not show yet.
    frame();
    EXPECT_TRUE(Near(Px(20, 950), ViewPalette::kBackdrop, 0.01f));
    network.DisplayBanner();
    frame();
    EXPECT_TRUE(Near(Px(20, 950), strip, 0.01f));
    // 50 points of 360 on a 540 pixel wide frame are 75 pixels, so the strip starts at y 885 and
    // this point is just above it.
    EXPECT_TRUE(Near(Px(20, 880), ViewPalette::kBackdrop, 0.01f)) << "a standard banner's height: 50 of 360 points";
    network.HideBanner();
    frame();
    EXPECT_TRUE(Near(Px(20, 950), ViewPalette::kBackdrop, 0.01f));
}

}  // namespace
}  // namespace viewtest
