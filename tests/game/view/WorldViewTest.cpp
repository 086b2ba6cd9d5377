// The level as drawn: pixels where walls, cones, characters and rings must be.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "ViewTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterController.h"
#include "game/characters/VantorHpComponent.h"
#include "game/enemies/Vision.h"
#include "game/view/ViewPalette.h"

namespace viewtest {
namespace {

using engine::MeshRenderer;

constexpr Color kFloor{0.2f, 0.22f, 0.27f, 1};
constexpr Color kAround{0.8f, 0.3f, 0.3f, 1};
constexpr Color kInner{0.3f, 0.4f, 0.9f, 1};

// A floor, outer walls whose colour sits on their parent, an inner block with its own
// renderer, and a wall block with no renderer anywhere above it.
class LevelFrame : public ViewFrame {
protected:
    void SetUp() override {
        ViewFrame::SetUp();
        Node* level = Add("Level", {});
        Node* floor = Add("Floor", {0, -0.05f, 0}, level);
        floor->tag = "Floor";
        auto* fm = floor->AddComponent<MeshRenderer>();
        fm->size = {20, 0.1f, 30};
        fm->color = kFloor;
        fm->sortOrder = -10;
        Node* walls = Add("Walls", {}, level);
        Node* around = Add("Around", {}, walls);
        auto* am = around->AddComponent<MeshRenderer>();
        am->size = {0, 0, 0};
        am->color = kAround;
        Wall(Add("North", {0, 1, 8}, around), {10, 2, 1});
        Node* inner = Add("Inner", {}, walls);
        Node* cube = Wall(Add("Cube_1", {-5, 1, -4}, inner), {1, 2, 6});
        auto* cm = cube->AddComponent<MeshRenderer>();
        cm->size = {1, 2, 6};
        cm->color = kInner;
        Wall(Add("Loose", {6, 1, 3}), {2, 2, 2});
    }
    // An upright body as the characters' templates give them.
    Node* Character(const std::string& name, Vec3 at, Color color) {
        Node* c = Add(name, at);
        c->AddComponent<Vantor::CharacterController>();
        auto* body = c->AddComponent<MeshRenderer>();
        body->shape = engine::MeshShape::Cylinder;
        body->size = {0.9f, 1.8f, 0.9f};
        body->color = color;
        return c;
    }
    Node* Wall(Node* n, Vec3 size) {
        n->layer = engine::Layers::Wall;
        auto* c = n->AddComponent<engine::Collider>();
        c->size = size;
        c->isStatic = true;
        return n;
    }
};

TEST_F(LevelFrame, WallsTakeTheColourOfTheirNearestRenderer) {
    struct Case {
        const char* what;
        Vec3 point;
        Color expected;
    } cases[] = {
        {"floor", {3, 0, -7}, kFloor},
        {"outer wall top, colour from its parent", {0, 2, 8}, kAround},
        {"inner block top, its own colour", {-5, 2, -4}, kInner},
        {"block with no renderer above", {6, 2, 3}, Vantor::ViewPalette::kDefaultWall},
    };
    Render();
    for (const Case& c : cases) {
        Color got = At(c.point);
        EXPECT_TRUE(Near(got, c.expected)) << c.what << ": " << Text(got) << " want " << Text(c.expected);
    }
}

TEST_F(LevelFrame, WallsShowADarkerFaceTowardTheViewer) {
    Render();
    Color top = At({0, 2, 8});
    Color face = At({0, 1, 7.5f});  // the middle of the south face
    EXPECT_LT(Luma(face), Luma(top) - 0.08f) << Text(face);
    EXPECT_GT(face.r, face.g + 0.1f) << "the face keeps the wall's hue: " << Text(face);
}

TEST_F(LevelFrame, AmbientLightTintsTheWorld) {
    world.Get<engine::SceneLighting>().ambientLight = {1, 0.5f, 0.5f, 1};
    Render();
    EXPECT_TRUE(Near(At({-5, 2, -4}), {0.3f, 0.2f, 0.45f, 1})) << Text(At({-5, 2, -4}));
}

TEST_F(LevelFrame, NothingOfTheWorldIsDrawnOverTheBackdropBeyondTheLevel) {
    Render();
    EXPECT_TRUE(Near(At({0, 0, -22}), Vantor::ViewPalette::kBackdrop, 0.01f));
}

// A guard's cone pointing up the screen (+z), range 8, half-opening 20 degrees, with a wall
// block in its right half.
class ConeFrame : public LevelFrame {
protected:
    void SetUp() override {
        LevelFrame::SetUp();
        guard = Add("Guard", {0, 0, -6});
        guard->AddComponent<Vantor::CharacterController>();
        Node* eye = Add("Vision", {0, 0.02f, -6}, guard);
        vision = eye->AddComponent<Vantor::Vision>();
        {
            auto sight = std::make_shared<Vantor::EnemySettings>();
            sight->VisionAngle = 40;
            sight->VisionRange = 8;
            vision->settings = sight;
        }
        vision->obstacle_mask = engine::Layers::Mask(engine::Layers::Wall);
        // The same material for both moods: the view alone must tell them apart.
        Vantor::FanLook same{{1, 1, 1, 0.25f}, {1, 1, 1, 0.6f}, 1.5f};
        vision->notDetectedMat = same;
        vision->detectedMat = same;
        vision->SetAlerted(false);
        Wall(Add("Block", {1.5f, 1, -2}), {2, 2, 1});
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    }
    // Pixels clearly brighter than the cone's inside, on the screen row through z.
    int EdgePixels(float z) {
        Vec2 row = Camera().WorldToScreen({0, 0, z});
        float inside = Luma(At({0.25f, 0, z}));
        int n = 0;
        for (int x = 200; x <= 340; ++x)
            if (Luma(Pixel({static_cast<float>(x), row.y})) > inside + 0.1f) ++n;
        return n;
    }
    Node* guard = nullptr;
    Vantor::Vision* vision = nullptr;
};

// The frame's bytes, every pixel.
std::vector<std::uint8_t> Frame(engine::RenderTarget& target) {
    const SDL_Surface* s = target.Pixels();
    const auto* p = static_cast<const std::uint8_t*>(s->pixels);
    return {p, p + static_cast<size_t>(s->pitch) * s->h};
}

// A view at rest draws the floor and walls from a layer and standing light from another;
// cones, shadows and characters in front of and behind the walls go over the layer, and the
// frame must have exactly the pixels of one drawn shape by shape in depth order. A fresh
// view draws its first frame that way.
TEST_F(ConeFrame, FramesFromStaticLayersHaveThePixelsOfFramesDrawnInOrder) {
    Character("Behind", {1.5f, 0, -1.3f}, {0.85f, 0.25f, 0.22f, 1});
    Node* front = Character("InFront", {1.5f, 0, -2.7f}, {0.3f, 0.8f, 0.3f, 1});
    Node* glass = Add("Glass", {-5, 1, -1});  // a see-through block is drawn in its place
    auto* gm = glass->AddComponent<MeshRenderer>();
    gm->size = {2, 2, 2};
    gm->color = {0.9f, 0.9f, 0.2f, 0.5f};
    auto* sparks = Add("Sparks", {})->AddComponent<engine::ParticleSystem>();
    sparks->simulate = false;
    for (int i = 0; i < 40; ++i) {
        engine::Particle p;
        // Over the block and the north wall, close enough to add up past full brightness.
        p.position = {1.0f + 0.05f * i, 1.5f, i < 20 ? -2.0f : 8.0f};
        p.size = 0.3f;
        p.lifetime = 10;
        p.color = {1, 0.7f, 0.3f, 0.9f};
        sparks->particles.push_back(p);
    }
    auto freshFrame = [&] {
        auto other = engine::RenderTarget::CreateHeadless(540, 960);
        engine::Renderer r(*other, VANTOR_SOURCE_DIR "/assets");
        Vantor::GameView v(r);
        v.Draw();
        r.EndFrame();
        return Frame(*other);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing moved", [] {}},
        {"a character moved in front of the block", [&] { front->SetPosition({1.2f, 0, -2.6f}); }},
        {"a spark went out", [&] { sparks->particles.pop_back(); }},
        {"the camera moved", [&] { engine::Input::Get().projection.center = {0.37f, 0, 1.3f}; }},
        {"a wall moved", [&] { scene->FindRoot("Block")->SetPosition({1.0f, 1, -2}); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const std::vector<std::uint8_t> expected = freshFrame();
        for (int frame = 0; frame < 3; ++frame) {  // drawn, layer painted, layer reused
            Render();
            EXPECT_TRUE(Frame(*target) == expected) << "frame " << frame;
        }
    }
}

TEST_F(ConeFrame, ConeCoversWhatTheGuardSeesAndStopsAtWalls) {
    Render();
    Color floor = At({3, 0, -7});
    // Points off the floor's grid lines, which lie on even coordinates.
    EXPECT_GT(Luma(At({0.5f, 0, -3})), Luma(floor) + 0.05f) << "in front of the guard";
    EXPECT_GT(Luma(At({-1.2f, 0, -0.7f})), Luma(floor) + 0.05f) << "far left, nothing in the way";
    EXPECT_TRUE(Near(At({1.2f, 0, -0.7f}), floor, 0.02f)) << "behind the block: " << Text(At({1.2f, 0, -0.7f}));
    EXPECT_TRUE(Near(At({0.5f, 0, -9}), floor, 0.02f)) << "behind the guard";
}

TEST_F(ConeFrame, AlertedConeIsBrighterWithAHeavierEdgeAndASign) {
    Render();
    float calmInside = Luma(At({0.5f, 0, -3}));
    int calmEdge = EdgePixels(-3.5f);
    Vec2 signAt = Upright().WorldToScreenAtHeight({0, 3.3f, -6}) + Vec2{5, 4};  // the sign's face, beside its "!"
    Color calmSign = Pixel(signAt);

    vision->SetAlerted(true);
    Render();
    EXPECT_GT(Luma(At({0.5f, 0, -3})), calmInside + 0.06f);
    EXPECT_GE(EdgePixels(-3.5f), calmEdge + 3) << "calm edge pixels " << calmEdge;
    EXPECT_TRUE(Near(Pixel(signAt), Vantor::ViewPalette::kAlertSign, 0.06f)) << Text(Pixel(signAt));
    EXPECT_FALSE(Near(calmSign, Vantor::ViewPalette::kAlertSign, 0.2f)) << "no sign while calm";
}

// Arcs at a third and two thirds of the range, in the edge colour: the cone reads as a
// pattern, not only as a tint. Where the block cuts the cone short, its arcs stop too.
TEST_F(ConeFrame, RangeArcsMarkTheConeAndStopWhereItIsCut) {
    Render();
    const float third = 8.0f / 3;
    float onArc = Luma(At({0.3f, 0, -6 + third})), between = Luma(At({0.3f, 0, -6 + third + 0.5f}));
    EXPECT_GT(onArc, between + 0.04f) << "the near arc in front of the guard";
    float a = 15 * engine::kDeg2Rad;  // a bearing the block cuts at about 4 units
    Vec3 cut{std::sin(a) * 2 * third, 0, -6 + std::cos(a) * 2 * third};
    EXPECT_TRUE(Near(At(cut), At({3, 0, -7}), 0.02f)) << "no arc behind the block: " << Text(At(cut));
}

TEST_F(LevelFrame, EveryCharacterShowsWhichWayItFaces) {
    Node* c = Character("Guard", {4, 0, -9}, {0.85f, 0.25f, 0.22f, 1});
    for (float yaw : {90.0f, -90.0f}) {
        c->SetYaw(yaw);
        Render();
        Vec2 head = Upright().WorldToScreenAtHeight({4, 1.8f, -9});
        Vec2 ahead{yaw > 0 ? 11.0f : -11.0f, 0};
        EXPECT_GT(Luma(Pixel(head + ahead)), 0.8f) << "the pointer, past the head's rim, yaw " << yaw;
        EXPECT_LT(Luma(Pixel(head - ahead)), 0.6f) << "nothing behind, yaw " << yaw;
    }
}

// A bullet's hit flashes the Vantor white and rims the screen red for a moment only.
TEST_F(LevelFrame, HitFlashesTheVantorBriefly) {
    Node* v = Add("Vantor", {-2, 0, -12});
    auto* hp = v->AddComponent<Vantor::VantorHpComponent>();
    world.Step(1.0f / 60);
    Vec2 body = Upright().WorldToScreenAtHeight({-2, 0.9f, -12});
    Render();
    Color edgeBefore = Pixel({4, 480});
    hp->Hit(10);
    Render();
    EXPECT_GT(Luma(Pixel(body)), 0.85f) << Text(Pixel(body));
    Color edge = Pixel({4, 480});
    EXPECT_GT(edge.r, edgeBefore.r + 0.2f) << Text(edge);
    for (int i = 0; i < 18; ++i) world.Step(1.0f / 60);
    Render();
    EXPECT_TRUE(Near(Pixel({4, 480}), edgeBefore, 0.01f)) << "gone after 0.3 s";
    EXPECT_LT(Luma(Pixel(body)), 0.6f);
}

TEST_F(LevelFrame, CharactersStandWithTheirColourOnTop) {
    const Color blue{0.2f, 0.55f, 0.95f, 1};
    Character("Runner", {4, 0, -9}, blue);
    Render();
    Color head = Pixel(Upright().WorldToScreenAtHeight({4, 1.8f, -9}) + Vec2{0, 3});  // behind the facing notch
    EXPECT_TRUE(Near(head, blue, 0.03f)) << Text(head);
    Color foot = Pixel(Upright().WorldToScreenAtHeight({4, 0, -9}) + Vec2{0, 2});
    EXPECT_LT(Luma(foot), Luma(head) - 0.1f) << "the side is shaded: " << Text(foot);
}

TEST_F(LevelFrame, HpRingShowsTheShareOfHitPointsLeft) {
    Node* v = Add("Vantor", {-2, 0, -12});
    auto* hp = v->AddComponent<Vantor::VantorHpComponent>();
    hp->hpCircleBg = Add("HpCircleBg", {-2, 0.02f, -12}, v);
    hp->hpCircle = Add("HpCircle", {-2, 0.03f, -12}, v);
    hp->maxHpCircleFill = 0.6f;
    hp->FillAmount = 0.3f;  // half the hit points
    Render();
    engine::Camera2D cam = Camera();
    auto ring = [&](float degrees) {
        float a = degrees * engine::kDeg2Rad;
        Vec2 c = cam.WorldToScreenAtHeight({-2, 0.02f, -12});
        return Pixel(c + Vec2{std::sin(a), -std::cos(a)} * (0.7f * cam.pixelsPerUnit));
    };
    // The ring's arc runs clockwise from 72 to 288 degrees; half of it is filled.
    Color filled = ring(110), empty = ring(250), outside = ring(20);
    EXPECT_GT(Luma(filled), Luma(kFloor) + 0.2f) << Text(filled);
    EXPECT_LT(Luma(empty), Luma(kFloor) - 0.03f) << "the dark back of the ring: " << Text(empty);
    EXPECT_FALSE(Near(outside, empty, 0.03f)) << "no ring there: " << Text(outside);

    hp->hpCircle->SetActive(false);
    hp->hpCircleBg->SetActive(false);
    Render();
    EXPECT_LT(std::abs(Luma(ring(110)) - Luma(kFloor)), 0.05f) << "a hidden ring is not drawn";
}

TEST_F(LevelFrame, ParticlesAddLight) {
    Node* n = Add("Sparks", {});
    auto* ps = n->AddComponent<engine::ParticleSystem>();
    ps->simulate = false;
    engine::Particle p;
    p.position = {2, 0.5f, -10};
    p.size = 0.3f;
    p.lifetime = 10;
    p.color = {0, 0.6f, 0, 1};
    ps->particles.push_back(p);
    Render();
    Color lit = Pixel(Upright().WorldToScreenAtHeight(p.position));
    EXPECT_GT(lit.g, kFloor.g + 0.3f) << Text(lit);
    EXPECT_GE(lit.r, kFloor.r - 0.01f) << "additive: nothing under it gets darker";
}

TEST_F(LevelFrame, WaitingHostageMarkerStandsOutAboveIt) {
    Add("MarkEffect", {3, 0, -12});  // at the hostage's feet
    Render();
    Vec2 s = Upright().WorldToScreenAtHeight({3, 2.6f, -12});
    Color badge = Pixel(s + Vec2{6, -6});
    EXPECT_TRUE(Near(badge, Vantor::ViewPalette::kHostageBadge, 0.05f)) << Text(badge);
    EXPECT_FALSE(Near(badge, Vantor::ViewPalette::kAlertSign, 0.25f)) << "its own marker, not a guard's alert";
}

TEST_F(LevelFrame, TutorialHandPointsUpAtItsSpotFromJustBelow) {
    Vec2 s = Upright().WorldToScreenAtHeight({3, 0, -12});
    // The brightest pixel of a short row across the finger, a little below the spot.
    auto finger = [&] {
        float best = 0;
        for (int dx = -6; dx <= 10; ++dx) best = std::max(best, Luma(Pixel(s + Vec2{static_cast<float>(dx), 30})));
        return best;
    };
    Render();
    float before = finger();
    Add("TutorialHand", {3, 0, -12});
    Render();
    EXPECT_GT(finger(), before + 0.4f);
    EXPECT_LT(Luma(Pixel(s + Vec2{0, -30})), before + 0.1f) << "nothing above the spot: the guard stays in view";
}

// Two blocks at the same depth overlap: the one later in the scene is drawn over the other,
// whichever node was made first (and so wherever the heap put it).
TEST_F(ViewFrame, OverlappingBlocksAtOneDepthAreDrawnInSceneOrderNotByAddress) {
    const Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.1f, 0.9f, 1};
    for (bool redMadeFirst : {true, false}) {
        SCOPED_TRACE(redMadeFirst);
        Node* first = Add("First", {});
        Node* second = Add("Second", {});
        auto block = [&](const char* name, float x, Color color) {
            Node* n = Add(name, {x, 1, 0}, first);
            auto* m = n->AddComponent<MeshRenderer>();
            m->size = {2, 2, 2};
            m->color = color;
            return n;
        };
        Node* redBlock = nullptr;
        if (redMadeFirst) {
            redBlock = block("Red", 0, red);
            block("Blue", 0.5f, blue);
        } else {
            block("Blue", 0.5f, blue);
            redBlock = block("Red", 0, red);
        }
        redBlock->SetParent(second);  // the walk meets Blue first, then Red
        Render();
        EXPECT_TRUE(Near(At({0.25f, 2, 0}), red, 0.05f)) << "the later block on top";
        world.DestroyImmediate(first);
        world.DestroyImmediate(second);
    }
}

}  // namespace
}  // namespace viewtest
