#include "engine/render/WorldRenderer.h"

#include <algorithm>

namespace engine {

namespace {
Color Shaded(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Twice the signed area of a screen polygon; negative for a side that faces the camera
// when its corners run as DrawBox3D lists them.
float SignedArea(const Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 q = p[i], r = p[(i + 1) % n];
        a += q.x * r.y - r.x * q.y;
    }
    return a;
}
}  // namespace

void WorldRenderer::DrawBox3D(Vec3 center, Vec3 half, float yawDeg, Color topColor, Color sideColor) {
    // Corners counter-clockwise seen from above: south-west, south-east, north-east, north-west.
    const Vec3 local[4] = {{-half.x, 0, -half.z}, {half.x, 0, -half.z}, {half.x, 0, half.z}, {-half.x, 0, half.z}};
    Vec2 bottom[4], top[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 w = center + RotateYaw(local[i], yawDeg);
        bottom[i] = Project({w.x, center.y - half.y, w.z});
        top[i] = Project({w.x, center.y + half.y, w.z});
    }
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        Vec2 side[4] = {bottom[i], bottom[j], top[j], top[i]};
        if (SignedArea(side, 4) >= -1e-3f) continue;  // faces away or is edge-on
        // Faces toward the viewer (south) are lit; sides turned east or west are darker.
        Vec3 normal = RotateYaw(YawToDirection(180.0f - 90.0f * i), yawDeg);
        float shade = 0.72f + 0.28f * std::max(0.0f, -normal.z) + 0.06f * normal.x;
        renderer.FillConvexPolygon(side, Shaded(sideColor, shade));
    }
    renderer.FillConvexPolygon(top, topColor);
}

void WorldRenderer::DrawFan(Vec3 origin, float yawDeg, std::span<const Vec3> local, Color fill, Color outline,
                            float outlineWidthPx) {
    if (local.size() < 3) return;
    screenPoints.clear();
    for (Vec3 v : local) screenPoints.push_back(Project(origin + RotateYaw(v, yawDeg)));
    SimplifyArc(screenPoints);
    fanIndices.clear();
    for (int k = 1; k + 1 < static_cast<int>(screenPoints.size()); ++k) fanIndices.insert(fanIndices.end(), {0, k, k + 1});
    Color colors[1] = {fill};
    if (fill.a > 0) renderer.Triangles(screenPoints, fanIndices, colors);
    if (outline.a > 0 && outlineWidthPx > 0) renderer.Polyline(screenPoints, outlineWidthPx, outline, true);
}

// Where nothing cuts a cone short, its arc points lie within a fraction of a pixel of a
// straight chord; dropping them draws the same fan with far fewer thin triangles, which is
// most of a software frame's cost. points[0] is the apex and is always kept.
void WorldRenderer::SimplifyArc(std::vector<Vec2>& points) {
    constexpr float kTolerancePx = 0.35f;
    size_t n = points.size();
    if (n < 4) return;
    size_t out = 2;  // apex and the first arc point stay
    size_t anchor = 1;
    for (size_t i = 2; i + 1 < n; ++i) {
        // Can the chord anchor -> i + 1 stand in for every point between them?
        Vec2 a = points[anchor], d = points[i + 1] - a;
        float len = d.Length();
        bool straight = len > 1e-4f;
        for (size_t k = anchor + 1; straight && k <= i; ++k) {
            Vec2 q = points[k] - a;
            straight = std::abs(q.x * d.y - q.y * d.x) / len <= kTolerancePx;
        }
        if (!straight) {
            points[out++] = points[i];
            anchor = i;
        }
    }
    points[out++] = points[n - 1];
    points.resize(out);
}

void WorldRenderer::DrawDisc(Vec3 center, float radius, Color color) {
    renderer.FillCircle(Project(center), radius * camera.PixelsAtHeight(center.y), color);
}

void WorldRenderer::DrawGlow(Vec3 center, float radius, Color color) {
    renderer.Glow(Project(center), radius * camera.PixelsAtHeight(center.y), color);
}

void WorldRenderer::DrawRingWorld(Vec3 center, float inner, float outer, float fill, Color color) {
    float ppu = camera.PixelsAtHeight(center.y);
    renderer.Ring(Project(center), inner * ppu, outer * ppu, fill, color);
}

void WorldRenderer::DrawPathLine(std::span<const Vec3> points, float width, Color color) {
    if (points.size() < 2) return;
    screenPoints.clear();
    for (Vec3 p : points) screenPoints.push_back(Project(p));
    renderer.Polyline(screenPoints, width * camera.PixelsAtHeight(points.front().y), color);
}

void WorldRenderer::DrawArrowTip(Vec3 pos, Vec3 dir, float size, Color color) {
    Vec3 d = Vec3{dir.x, 0, dir.z}.Normalized();
    if (d.SqrLength() == 0 || size <= 0) return;
    Vec3 right = RotateYaw(d, 90.0f);
    // A head with a notch at its back, so it reads as an arrow and not as a triangle marker.
    const Vec2 head[4] = {Project(pos + d * (size * 0.5f)), Project(pos - d * (size * 0.5f) + right * (size * 0.5f)),
                          Project(pos - d * (size * 0.2f)), Project(pos - d * (size * 0.5f) - right * (size * 0.5f))};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Color colors[1] = {color};
    renderer.Triangles(head, idx, colors);
}

}  // namespace engine
