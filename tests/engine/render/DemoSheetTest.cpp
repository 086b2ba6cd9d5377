/*
 * Draws a fixed scene and a mock interface into one headless frame, saves it as a PNG and loads it
 * again to check its size. The scene goes through a WorldRenderer in world units, then the
 * interface goes straight to the renderer in pixels, so it lies on top. Both share the renderer's
 * blend mode, which the scene has to hand back as Alpha. No pixel is compared; the automatic
 * checks cover the icon textures, the file and an empty log.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/WorldRenderer.h"

namespace engine::test {
namespace {

// Drives the texture checks and both icon rows. Seven tiles at a 70 px step end at x 512, inside
// the outline's right edge at 520; an eighth would start at 520, so a longer list needs a new
// layout.
const char* const kIcons[] = {"gem", "key", "sound_on", "sound_off", "hand", "lock", "chest"};

// Every primitive and icon on one portrait frame, saved as render_demo.png in the build
// folder for a person to look at.
class DemoSheetTest : public HeadlessFrame {
protected:
    DemoSheetTest() : HeadlessFrame(540, 960) {}

    // Uses additive blending for the glows alone and sets Alpha again at the end, because
    // DrawInterface does not choose a mode itself.
    void DrawWorld(WorldRenderer& world) {
        for (float x = -14; x <= 14; x += 2)
            for (float z = -10; z <= 12; z += 2)
                world.DrawDisc({x, 0, z}, 0.06f, {1, 1, 1, 0.08f});
        struct Wall {
            Vec3 c, h;
            float yaw;
        };
        const Wall walls[] = {{{0, 0.75f, 11}, {14, 0.75f, 0.5f}, 0}, {{-9, 0.75f, 4}, {3, 0.75f, 0.5f}, 0},
                              {{6, 0.75f, 3}, {0.5f, 0.75f, 3}, 0},   {{-3, 0.75f, -2}, {2, 0.75f, 0.5f}, 30},
                              {{9, 0.75f, -5}, {2.5f, 0.75f, 0.5f}, -15}};
        for (const auto& w : walls) world.DrawBox3D(w.c, w.h, w.yaw, {0.86f, 0.88f, 0.93f, 1}, {0.45f, 0.5f, 0.62f, 1});
        // The first point is the apex at the local origin; the loop adds 61 rim points after it.
        // Both fans reuse this list and differ in position, angle and colours.
        std::vector<Vec3> fan{{0, 0, 0}};
        for (int i = 0; i <= 60; ++i) {
            // Spreads i over -22 to +22 degrees; i = 30 gives 0. Adding kPi / 2 below turns angle
            // 0 to face +z.
            float b = (-22.0f + 44.0f * i / 60) * kDeg2Rad;
            // Holds for i 36 to 44, about 4 to 10 degrees, which leaves a notch in the rim.
            float range = i > 35 && i < 45 ? 3.0f : 5.0f;  // cut short by an obstacle
            fan.push_back({std::cos(b + kPi / 2) * range, 0, std::sin(b + kPi / 2) * range});
        }
        world.DrawFan({-6, 0.05f, 7}, 150, fan, {1, 0.85f, 0.2f, 0.35f}, {1, 0.85f, 0.2f, 0.8f});
        world.DrawFan({4, 0.05f, -8}, -40, fan, {1, 0.2f, 0.2f, 0.4f}, {1, 0.2f, 0.2f, 0.9f});
        std::vector<Vec3> path{{-8, 0.05f, -8}, {-8, 0.05f, -3}, {-1, 0.05f, 1}, {3, 0.05f, 1}};
        world.DrawPathLine(path, 0.35f, {0.3f, 0.9f, 1, 0.7f});
        // The tip points along the last segment, here (3, 1) - (-1, 1) in x and z, so straight
        // along +x. This needs a path of at least two points.
        world.DrawArrowTip(path.back(), path.back() - path[path.size() - 2], 1.2f, {0.3f, 0.9f, 1, 0.9f});
        world.DrawDisc({-8, 0.1f, -8}, 0.6f, {0.2f, 0.2f, 0.25f, 1});
        world.DrawRingWorld({-8, 0.1f, -8}, 0.75f, 0.95f, 0.66f, {0.4f, 1, 0.4f, 1});
        renderer->SetBlend(BlendMode::Additive);
        // A spiral: each glow turns 0.7 radians further and sits 0.12 units further out, up to
        // 2.76 units for i = 23.
        for (int i = 0; i < 24; ++i) {
            float a = i * 0.7f;
            world.DrawGlow({8 + std::cos(a) * i * 0.12f, 0.5f, 6 + std::sin(a) * i * 0.12f}, 0.5f, {1, 0.6f, 0.2f, 0.5f});
        }
        renderer->SetBlend(BlendMode::Alpha);
    }

    void DrawInterface() {
        renderer->FillRoundedRect({20, 20, 500, 70}, 22, {0, 0, 0, 0.45f});
        renderer->Image("Sprites/gem", {30, 27, 56, 56});
        renderer->Text("1250", {92, 55}, 34, {1, 1, 1, 1}, Align::Left, true);
        renderer->Text("LEVEL 12", {270, 55}, 30, {1, 0.9f, 0.3f, 1}, Align::Center, true);
        renderer->Text("3/7", {505, 55}, 30, {1, 1, 1, 1}, Align::Right);
        renderer->RectOutline({20, 650, 500, 290}, 4, {1, 1, 1, 0.6f});
        float x = 30;
        for (const char* name : kIcons) {
            renderer->FillRoundedRect({x, 665, 62, 62}, 14, {0.2f, 0.25f, 0.4f, 1});
            renderer->Image(std::string("Sprites/") + name, {x + 3, 668, 56, 56});
            x += 70;
        }
        x = 30;
        for (const char* name : kIcons) {
            renderer->Image(std::string("Sprites/") + name, {x + 14, 745, 32, 32});
            x += 70;
        }
        renderer->Image("Sprites/chest", {40, 800, 120, 120}, {1, 1, 1, 1}, 0.7f);
        renderer->Ring({240, 860}, 40, 52, 0.62f, {0.3f, 1, 0.5f, 1});
        renderer->Text("62%", {240, 860}, 22, {1, 1, 1, 1}, Align::Center, true);
        renderer->FillCircle({350, 830}, 26, {1, 0.3f, 0.3f, 1});
        std::vector<Vec2> star;
        // 1.2566 is about a fifth of a full turn, so the five points go round a circle of radius
        // 24, starting at the top (350, 876). Joined in this order they form a convex pentagon, as
        // FillConvexPolygon needs.
        for (int i = 0; i < 5; ++i) star.push_back({350 + std::sin(i * 1.2566f) * 24, 900 - std::cos(i * 1.2566f) * 24});
        renderer->FillConvexPolygon(star, {1, 0.85f, 0.2f, 1});
        renderer->Line({400, 800}, {500, 920}, 8, {0.5f, 0.8f, 1, 1});
        std::vector<Vec2> zig{{410, 930}, {440, 880}, {470, 930}, {500, 880}};
        renderer->Polyline(zig, 6, {1, 1, 1, 0.5f});
        renderer->Text("Tap to move\nHold to make noise", {270, 600}, 22, {1, 1, 1, 0.85f}, Align::Center);
    }
};

TEST_F(DemoSheetTest, IconsLoadAndTheSheetIsSaved) {
    // Drops earlier entries so that the last check sees only what this test logs.
    Log::Clear();
    for (const char* name : kIcons) {
        std::string texture = std::string("Sprites/") + name;
        EXPECT_TRUE(renderer->Textures().Loaded(texture)) << texture;
        EXPECT_EQ(renderer->Textures().Size(texture), (Vec2{128, 128})) << texture;
    }
    // Starts the frame again with a different clear colour, since SetUp has already begun one with
    // kBackground.
    renderer->BeginFrame({0.16f, 0.18f, 0.24f, 1});
    Camera2D camera;
    camera.center = {0, 0, 1};
    WorldRenderer world(*renderer, camera);
    DrawWorld(world);
    DrawInterface();
    renderer->EndFrame();
    std::string path = std::string(VANTOR_BINARY_DIR) + "/render_demo.png";
    ASSERT_TRUE(renderer->SavePng(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    // Stops here on a failed load, because the size checks dereference the surface.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    SDL_FreeSurface(back);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(Log::Entries().empty()) << Log::Entries().front().text;
}

}  // namespace
}  // namespace engine::test
