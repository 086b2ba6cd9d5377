/*
 * Checks a top-down camera's ground mapping, which must be reversible, and its height-aware
 * mapping, which must agree with it at height 0. Tests build a camera with MakeCamera, then
 * compare projected points with fixed values or with each other. World z runs up the screen while
 * screen y grows downward.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"

namespace engine {
namespace {

Camera2D MakeCamera(Vec3 center, float ppu, Vec2 screen) {
    Camera2D c;
    c.center = center;
    c.pixelsPerUnit = ppu;
    c.screenSize = screen;
    return c;
}

TEST(Camera2DTest, GroundRoundTripsThroughTheScreen) {
    const Camera2D cameras[] = {MakeCamera({}, 18, {540, 960}), MakeCamera({12.5f, 0, -7.25f}, 18, {540, 960}),
                                MakeCamera({-3, 0, 40}, 31.5f, {1080, 1920}), MakeCamera({0.1f, 0, 0.3f}, 7, {200, 200})};
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {-13.75f, 0, 22.5f}, {100, 0, -100}, {0.001f, 0, -0.002f}};
    for (const auto& cam : cameras)
        for (Vec3 p : points) {
            Vec3 back = cam.ScreenToWorld(cam.WorldToScreen(p));
            EXPECT_NEAR(back.x, p.x, 1e-4f);
            EXPECT_NEAR(back.z, p.z, 1e-4f);
            EXPECT_EQ(back.y, 0.0f);
            Vec2 px = cam.WorldToScreenAtHeight(p);
            Vec2 ground = cam.WorldToScreen(p);
            EXPECT_FLOAT_EQ(px.x, ground.x) << "height 0 draws on the ground";
            EXPECT_FLOAT_EQ(px.y, ground.y);
        }
}

TEST(Camera2DTest, XIsRightAndZIsUpTheScreen) {
    Camera2D cam = MakeCamera({5, 0, 5}, 20, {540, 960});
    EXPECT_EQ(cam.WorldToScreen({5, 0, 5}), (Vec2{270, 480}));
    EXPECT_EQ(cam.WorldToScreen({6, 0, 5}), (Vec2{290, 480}));
    EXPECT_EQ(cam.WorldToScreen({5, 0, 6}), (Vec2{270, 460}));
    EXPECT_EQ(cam.WorldToScreen({5, 3, 6}), (Vec2{270, 460})) << "height does not move the ground point";
    // The top left corner is 270 px and 480 px from the centre: 270 / 20 = 13.5 units left, 480 /
    // 20 = 24 units up.
    Vec3 tap = cam.ScreenToWorld({0, 0});
    EXPECT_FLOAT_EQ(tap.x, 5 - 13.5f);
    EXPECT_FLOAT_EQ(tap.z, 5 + 24.0f);
}

TEST(Camera2DTest, RaisedPointsAreDrawnHigherAndLarger) {
    Camera2D cam = MakeCamera({}, 20, {540, 960});
    // z -6 lies below the screen centre, where spreading away from the centre pushes a raised
    // point down, so the lift has to outweigh that.
    Vec2 base = cam.WorldToScreenAtHeight({4, 0, -6});
    Vec2 top = cam.WorldToScreenAtHeight({4, 1.5f, -6});
    EXPECT_LT(top.y, base.y) << "toward the top of the screen";
    EXPECT_GT(top.x, base.x) << "away from the screen centre";
    EXPECT_GT(cam.PixelsAtHeight(1.5f), cam.PixelsAtHeight(0));
    EXPECT_FLOAT_EQ(cam.PixelsAtHeight(0), 20);
    // Without perspective x stays on the ground point and only the lift remains: 2 units * 20 px *
    // heightLift.
    cam.perspective = 0;
    EXPECT_FLOAT_EQ(cam.WorldToScreenAtHeight({4, 2, -6}).x, cam.WorldToScreen({4, 0, -6}).x);
    EXPECT_FLOAT_EQ(cam.WorldToScreenAtHeight({4, 2, -6}).y, cam.WorldToScreen({4, 0, -6}).y - 2 * 20 * cam.heightLift);
}

}  // namespace
}  // namespace engine
