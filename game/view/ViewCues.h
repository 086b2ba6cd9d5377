#pragma once
#include <span>

#include "engine/core/Math.h"

namespace engine {
class Node;
class Renderer;
class WorldRenderer;
}  // namespace engine

namespace Vantor {

struct ConeStyle;

// What lets a player read the play on a phone held at arm's length, by shape as well as by
// colour: the pattern inside cones, which way everyone faces, the shield side, the hostage
// badge, and the flash, bursts and slow-down of a hit, a death and a win. Reads the game,
// never writes it; the moments take their age from the game's own animations and hit time,
// so a frame shows the same whenever it is drawn.
struct ViewCues {
    // Range arcs inside a cone, cut where the cone is cut short.
    static void DrawConePattern(engine::WorldRenderer& world, engine::Vec3 origin, float yawDeg,
                                std::span<const engine::Vec3> local, const ConeStyle& style);
    // A pointer past the rim of a character's head circle, outlined dark so it reads on any
    // body colour. `dir` is the facing on the screen, unit length.
    static void DrawFacing(engine::Renderer& screen, engine::Vec2 head, float radiusPx, engine::Vec2 dir);
    // Over the bodies: the front shield of every shielded guard.
    static void DrawShields(engine::WorldRenderer& world);
    // A waiting hostage's badge, its pointer's tip at `tip`.
    static void DrawHostageBadge(engine::Renderer& screen, engine::Vec2 tip);
    // After everything in the world: the hit flash on the Vantor, its revive protection, the
    // burst of its death and of a won level.
    static void DrawMoments(engine::WorldRenderer& world);
    // How fast a window should run the world now: briefly slower right after the Vantor
    // falls or the last guard does, 1 otherwise. Only real time stretches; game timers
    // count the frames' game time as always.
    static float MomentTimeScale();
};

}  // namespace Vantor
