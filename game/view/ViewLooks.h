#pragma once
#include "engine/core/Math.h"

namespace engine {
class FanRenderer;
class LineRenderer;
class Node;
class WorldRenderer;
}  // namespace engine

namespace Vantor {

// How a vision fan is drawn this frame.
struct ConeStyle {
    engine::Color fill;
    engine::Color outline;
    float outlineWidthPx;
    bool alerted;
};

// The game-specific part of the world drawing: guards' cones calm and alerted, the Vantor's
// hit-point ring and noise ring, the path's arrow head, fallen characters, pick-ups and
// bullets. WorldView draws the generic render data and asks here for the rest.
struct ViewLooks {
    static constexpr const char* kMarkerName = "MarkEffect";
    static constexpr const char* kHandName = "TutorialHand";

    // The node of the character a render node belongs to, or null.
    static const engine::Node* CharacterOf(const engine::Node& node);
    // A character playing its death: drawn lying on the floor.
    static bool IsDown(const engine::Node& character);

    static ConeStyle StyleOf(const engine::FanRenderer& fan);
    static engine::Color PathColor(const engine::LineRenderer& line);
    // Whether the path has an arrow head of its own (drawn by DrawArrowTips).
    static bool HasOwnArrowTip(const engine::LineRenderer& line);
    // Nodes whose mesh is only a stand-in for a flat marker that is drawn here instead.
    static bool DrawnFlat(const engine::Node& node);

    // Flat on the floor, under every body: hit-point rings, noise rings, arrow heads.
    static void DrawGround(engine::WorldRenderer& world);
    // Over a disc: the key's icon, a bullet's glow.
    static void DrawDiscExtras(engine::WorldRenderer& world, const engine::Node& node, engine::Vec3 center,
                               float radius);
    // Light, drawn with additive blending after every body: muzzle flashes.
    static void DrawFlashes(engine::WorldRenderer& world);
    // Above heads, after every body: the warning sign of an alerted guard.
    static void DrawAlerts(engine::WorldRenderer& world);
};

}  // namespace Vantor
