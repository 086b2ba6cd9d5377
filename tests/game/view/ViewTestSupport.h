/*
 * Test fixtures derive from a base that builds an empty scene, fills it through Add, draws it with
 * Render and reads colours back from the renderer. World points become pixels through a camera
 * made from the shared input projection, so changing that projection moves both the picture and
 * the points sampled. A change to the world shows in the pixels only after another Render.
 */
#pragma once
// A headless 540x960 frame of a world built in code, drawn by the game's view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "game/view/GameView.h"

namespace viewtest {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

inline float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Compares channel by channel and ignores alpha; the default 0.04 allows about 10 steps of 255 in
// each.
inline bool Near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Text(Color c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

class ViewFrame : public ::testing::Test {
protected:
    ViewFrame() {
        world.RegisterScene("ViewTest", [](engine::Scene&) {});
        world.LoadScene("ViewTest");
        world.CompleteSceneLoads();
        scene = world.GetScene("ViewTest");
        target = engine::RenderTarget::CreateHeadless(540, 960);
        // A fatal assertion cannot be used in a constructor, so a null target only skips the
        // renderer and view here, and SetUp fails the test before its body runs.
        if (target) {
            renderer = std::make_unique<engine::Renderer>(*target, VANTOR_SOURCE_DIR "/assets");
            view = std::make_unique<Vantor::GameView>(*renderer);
        }
        // The projection outlives the fixture, so each test sets it anew; at 20 pixels per unit
        // the frame spans 27 by 48 units.
        auto& p = engine::Input::Get().projection;
        p.center = {};
        p.pixelsPerUnit = 20;
        p.screenSize = {540, 960};
    }
    void SetUp() override { ASSERT_NE(target, nullptr); }

    Node* Add(const std::string& name, Vec3 position, Node* parent = nullptr) {
        Node* n = parent ? parent->CreateChild(name) : scene->CreateRoot(name);
        n->SetPosition(position);
        return n;
    }
    void Render() {
        view->Draw();
        renderer->EndFrame();
    }
    Color Pixel(Vec2 p) { return renderer->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    engine::Camera2D Camera() const { return Vantor::GameView::CameraFor(engine::Input::Get().projection); }
    // How characters and what is above them are drawn: straight up, without perspective.
    engine::Camera2D Upright() const {
        engine::Camera2D c = Camera();
        c.perspective = 0;
        return c;
    }
    // The drawn colour of a point of the world, its height included.
    Color At(Vec3 p) { return Pixel(Camera().WorldToScreenAtHeight(p)); }
    // Pixels along a screen row between two x that differ from `background`.
    int Differing(int y, int x0, int x1, Color background) {
        // Both ends count: x0 = 10 and x1 = 12 test three pixels.
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            if (!Near(Pixel({static_cast<float>(x), static_cast<float>(y)}), background, 0.02f)) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the view goes before the renderer it draws with,
    // and the renderer before its target.
    engine::World world;
    engine::Scene* scene = nullptr;
    std::unique_ptr<engine::RenderTarget> target;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<Vantor::GameView> view;
};

}  // namespace viewtest
