#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"

namespace engine {

// World-space shapes seen through a Camera2D: lengths in world units, positions as
// (x, height, z). Knows shapes, not what they stand for.
class WorldRenderer {
public:
    WorldRenderer(Renderer& renderer, const Camera2D& camera = {}) : renderer(renderer), camera(camera) {}

    void SetCamera(const Camera2D& c) { camera = c; }
    const Camera2D& Camera() const { return camera; }
    Renderer& Screen() { return renderer; }

    // A box turned by yaw about its vertical axis, drawn as its visible sides and its top.
    // Boxes overlap correctly when drawn from far (high z) to near.
    void DrawBox3D(Vec3 center, Vec3 halfExtents, float yawDeg, Color topColor, Color sideColor);
    // A flat fan: localVertices[0] is the apex, the rest the arc in order (triangles 0, k, k+1),
    // placed by turning them by yaw and moving them to origin.
    void DrawFan(Vec3 origin, float yawDeg, std::span<const Vec3> localVertices, Color fill, Color outline,
                 float outlineWidthPx = 2.0f);
    void DrawDisc(Vec3 center, float radius, Color color);
    // A light particle: a soft disc, best drawn with additive blending.
    void DrawGlow(Vec3 center, float radius, Color color);
    // The part of a flat annulus swept clockwise (seen from above) from +z.
    void DrawRingWorld(Vec3 center, float innerRadius, float outerRadius, float fillFraction, Color color);
    void DrawPathLine(std::span<const Vec3> points, float width, Color color);
    // An arrow head of the given length centred on pos, pointing along dir in the ground plane.
    void DrawArrowTip(Vec3 pos, Vec3 dir, float size, Color color);

private:
    Vec2 Project(Vec3 p) const { return camera.WorldToScreenAtHeight(p); }
    static void SimplifyArc(std::vector<Vec2>& points);

    Renderer& renderer;
    Camera2D camera;
    std::vector<Vec2> screenPoints;  // scratch
    std::vector<int> fanIndices;
};

}  // namespace engine
