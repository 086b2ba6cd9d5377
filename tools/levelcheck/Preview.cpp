/*
 * Turns a checked level into a plan image. The level's box colliders become world-space
 * rectangles, and their corners together with the start, guards and hostage spots fix the image
 * size. One View built from those bounds then maps every world position to pixels, so all the
 * drawing helpers line up. Painting goes from back to front, since later shapes cover earlier
 * ones: floors, walls, guards with their sectors, spots, then the title.
 */
#include "tools/levelcheck/Preview.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "tools/levelcheck/Geometry.h"

namespace levelcheck {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kPixelsPerUnit = 16.0f;
constexpr float kMargin = 2.0f;      // units of dark border around everything drawn
constexpr float kTitleHeight = 52;   // pixels above the plan for the level's summary
constexpr int kLabelRoom = 170;      // pixels right of the plan, so the labels of guards by the east wall fit
constexpr float kKeyRange = 50.0f;   // the key lands on floor within this of the centre
constexpr float kConeStep = 2.0f;    // degrees between the rays of a drawn sector

const Color kBackground{0.12f, 0.12f, 0.14f, 1};
const Color kFloor{0.80f, 0.78f, 0.72f, 1};
const Color kWall{0.35f, 0.35f, 0.38f, 1};
const Color kGuard{0.85f, 0.15f, 0.12f, 1};
const Color kShielded{0.55f, 0.20f, 0.75f, 1};
const Color kCone{1.0f, 0.25f, 0.15f, 0.35f};
const Color kReach{1.0f, 0.25f, 0.15f, 0.12f};
const Color kHostage{0.98f, 0.82f, 0.10f, 1};
const Color kStart{0.15f, 0.45f, 0.95f, 1};
const Color kKey{0.95f, 0.75f, 0.20f, 0.22f};
const Color kText{1, 1, 1, 1};
const Color kLabel{0.05f, 0.05f, 0.08f, 1};

struct Box {
    // World positions in order round the outline, so they can go straight to the convex polygon
    // fill.
    Vec3 corners[4];
    Color color;
    bool wall;
};

// Every box collider of the level seen from above, in its mesh colour when it has one.
std::vector<Box> BoxesOf(const engine::Node& root) {
    std::vector<engine::Collider*> colliders;
    root.GetComponentsInChildren(colliders, true);
    std::vector<Box> out;
    for (engine::Collider* c : colliders) {
        const engine::Node& n = c->node();
        if (c->shape != engine::Collider::Shape::Box) continue;
        // The layer decides before the tag: a box on the wall layer is a wall even if tagged
        // "Floor", and a box that is neither is left out.
        const bool wall = n.layer == engine::Layers::Wall;
        if (!wall && n.tag != "Floor") continue;
        Box b{{}, wall ? kWall : kFloor, wall};
        if (auto* mesh = n.GetComponent<engine::MeshRenderer>()) b.color = {mesh->color.r, mesh->color.g, mesh->color.b, 1};
        const Vec3 h = c->WorldSize() * 0.5f, centre = c->WorldCenter();
        const Vec3 local[4] = {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}};
        // Corners are turned about the collider's centre by yaw alone, so tilt does not show in
        // the plan.
        for (int i = 0; i < 4; ++i) b.corners[i] = centre + engine::RotateYaw(local[i], n.Yaw());
        out.push_back(b);
    }
    // Walls have to be painted after floors or a floor box could hide them; within each group the
    // collected order stays.
    std::stable_partition(out.begin(), out.end(), [](const Box& b) { return !b.wall; });  // floors first
    return out;
}

// World (x, z) to image pixels: +x right, +z up.
struct View {
    // World edges of the image, margin included. Image y grows downwards, hence maxZ - p.z: with
    // minX -22 and maxZ 17, the world origin lands at pixel (352, 324).
    float minX, maxZ;
    Vec2 operator()(Vec3 p) const { return {(p.x - minX) * kPixelsPerUnit, kTitleHeight + (maxZ - p.z) * kPixelsPerUnit}; }
};

void Extend(float& lo, float& hi, float v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// The sector a guard at `at` facing `yaw` sees between two angles off its facing, cut by walls.
std::vector<Vec2> Sector(const CheckedLevel& level, Vec3 at, float yaw, float from, float to, float range,
                         const View& view) {
    // The guard's own position comes first because FillFan uses point 0 as the tip of every
    // triangle.
    std::vector<Vec2> rim{view(at)};
    for (float a = from;; a += kConeStep) {
        // Clamping makes the last ray fall exactly on `to` when the span is no multiple of the
        // step: from -35.5 to 35.5 the rays reach 34.5, then 35.5 instead of 36.5.
        a = std::min(a, to);
        const Vec3 end = at + engine::YawToDirection(yaw + a) * range;
        // The hit is a fraction of the ray, capped at 1 so that a wall beyond the range does not
        // lengthen the sector.
        const float t = std::min(1.0f, WallHit(level.input, at, end));
        rim.push_back(view(at + (end - at) * t));
        if (a >= to) break;
    }
    return rim;
}

void FillFan(engine::Renderer& r, const std::vector<Vec2>& fan, Color color) {
    std::vector<int> indices;
    // Four points give triangles 0-1-2 and 0-2-3; fewer than three give none. Writing i + 1 < size
    // avoids an unsigned wrap on an empty fan.
    for (size_t i = 1; i + 1 < fan.size(); ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    const Color one[1] = {color};
    r.Triangles(fan, indices, one);
}

void DrawGuard(engine::Renderer& r, const CheckedLevel& level, const CheckedGuard& g, const View& view) {
    const Vec2 at = view(g.placed);
    if (g.settings) {
        // VisionAngle is measured to each side of the facing, so a value of 45 draws a sector 90
        // degrees wide. Without settings no sector is drawn, only the marker and label.
        const float range = g.settings->VisionRange, angle = g.settings->VisionAngle;
        if (g.patrols)
            FillFan(r, Sector(level, g.placed, g.yaw, -180, 180, range, view), kReach);
        else if (g.sweep > 0)
            FillFan(r, Sector(level, g.placed, g.yaw, -angle - g.sweep, angle + g.sweep, range, view), kReach);
        FillFan(r, Sector(level, g.placed, g.yaw, -angle, angle, range, view), kCone);
    }
    const bool shielded = g.settings && g.settings->HasFrontShield;
    const Vec3 forward = engine::YawToDirection(g.yaw);
    // Drawn before the disc, which covers its first 0.45 units and leaves 0.75 units, or 12
    // pixels, showing the facing.
    r.Line(at, view(g.placed + forward * 1.2f), 3, kLabel);
    r.FillCircle(at, 0.45f * kPixelsPerUnit, shielded ? kShielded : kGuard);
    if (shielded) {
        const Vec3 side = engine::YawToDirection(g.yaw + 90) * 0.45f, front = g.placed + forward * 0.55f;
        r.Line(view(front - side), view(front + side), 4, kLabel);
    }
    // A name without a slash is kept whole: find returns npos, and adding 1 wraps it to 0.
    std::string label = g.runName + " " + g.name.substr(g.name.find('/') + 1) + (g.patrols ? "" : " (sentry)");
    r.Text(label, {at.x + 9, at.y - 10}, 11, kText);
}

void DrawSpot(engine::Renderer& r, Vec3 p, Color color, const std::string& label, const View& view) {
    const Vec2 at = view(p);
    r.FillCircle(at, 0.4f * kPixelsPerUnit, color);
    r.Text(label, {at.x + 9, at.y + 8}, 11, kText);
}

std::string Title(const CheckedLevel& level) {
    int shielded = 0, sentries = 0;
    for (const CheckedGuard& g : level.guards) {
        // Each true condition adds 1; a guard without settings counts as unshielded.
        shielded += g.settings && g.settings->HasFrontShield;
        sentries += !g.patrols;
    }
    return "Levels/" + std::to_string(level.index) + " (level " + std::to_string(level.index + 1) + "): " +
           std::to_string(level.guards.size()) + " guards, " + std::to_string(shielded) + " shielded, " +
           std::to_string(sentries) + (sentries == 1 ? " sentry" : " sentries") + "\nhostages " + (level.getsHostages ? "yes" : "no") + ", key " +
           (level.getsKey ? "yes (gold: any floor within 50 of the centre)" : "no");
}

}  // namespace

bool DrawPreview(const CheckedLevel& level, const engine::Node& root, const std::filesystem::path& png) {
    const std::vector<Box> boxes = BoxesOf(root);
    // Starting from the start position keeps the bounds finite even for a level with no boxes,
    // guards or hostages, which gives a 234 by 116 image.
    float minX = level.start.x, maxX = level.start.x, minZ = level.start.z, maxZ = level.start.z;
    for (const Box& b : boxes)
        for (const Vec3& c : b.corners) Extend(minX, maxX, c.x), Extend(minZ, maxZ, c.z);
    for (const CheckedGuard& g : level.guards) Extend(minX, maxX, g.placed.x), Extend(minZ, maxZ, g.placed.z);
    for (const CheckedSpot& h : level.hostages) Extend(minX, maxX, h.placed.x), Extend(minZ, maxZ, h.placed.z);
    // Sectors are not part of the bounds, so a long one can run past this margin and off the
    // image.
    minX -= kMargin, maxX += kMargin, minZ -= kMargin, maxZ += kMargin;
    const int width = static_cast<int>(std::ceil((maxX - minX) * kPixelsPerUnit)) + kLabelRoom;
    const int height = static_cast<int>(std::ceil((maxZ - minZ) * kPixelsPerUnit + kTitleHeight));
    auto target = engine::RenderTarget::CreateHeadless(width, height);
    if (!target) return false;
    engine::Renderer r(*target, engine::AssetDatabase::Current()->Root().string());
    const View view{minX, maxZ};
    r.BeginFrame(kBackground);
    for (const Box& b : boxes) {
        Vec2 corners[4];
        bool inKeyRange = true;
        for (int i = 0; i < 4; ++i) {
            corners[i] = view(b.corners[i]);
            // All four corners must be in range for the box to be tinted: a corner at (30, 40) is
            // exactly 50 away and passes, while one at (40, 40) is about 56.6 away and leaves the
            // whole box plain.
            inKeyRange = inKeyRange && std::hypot(b.corners[i].x, b.corners[i].z) <= kKeyRange;
        }
        r.FillConvexPolygon(corners, b.color);
        // The key lands on floor within range of the centre: the whole floor of a shipped map.
        if (level.getsKey && !b.wall && inKeyRange) r.FillConvexPolygon(corners, kKey);
    }
    for (const CheckedGuard& g : level.guards) DrawGuard(r, level, g, view);
    for (const CheckedSpot& h : level.hostages) DrawSpot(r, h.placed, kHostage, h.name, view);
    DrawSpot(r, level.start, kStart, "start", view);
    r.Text(Title(level), {8, kTitleHeight / 2}, 13, kText);
    r.EndFrame();
    return r.SavePng(png.string());
}

}  // namespace levelcheck
