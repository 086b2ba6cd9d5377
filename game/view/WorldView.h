#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/WorldRenderer.h"

namespace engine {
class Collider;
class FanRenderer;
class LineRenderer;
class MeshRenderer;
class Node;
class ParticleSystem;
class Renderer;
class Scene;
class WorldText;
}  // namespace engine

namespace Vantor {

// Draws the level seen through the game camera, from the render data the game keeps on its
// nodes: the floor first, then what lies flat on it (vision fans, the walk path, rings),
// then walls, characters and pick-ups from far (high z) to near so nearer ones overlap, then
// light (particles, additive) and floating texts. Nodes on the UI layer are left to UiView.
class WorldView {
public:
    explicit WorldView(engine::Renderer& renderer);

    void Draw(const engine::Camera2D& camera, std::span<engine::Scene* const> scenes);

private:
    enum class Kind { Box, WallCollider, Cylinder, Disc };
    // Parts of one character are drawn together, at the character's depth, and among
    // themselves far to near: a shield shows in front of a guard facing the viewer and
    // behind one facing away.
    struct Solid {
        int sortOrder;
        float depth;   // of its group
        const engine::Node* group;
        float partDepth;
        float top;     // height of its highest point
        Kind kind;
        const engine::Node* node;
        const engine::MeshRenderer* mesh;  // null for a wall drawn from its collider
        const engine::Collider* collider;  // wall colliders only
        bool down;     // of a character lying dead
        // Where its group was first met in the scene walk: ties between groups are broken by
        // this rather than by node addresses, so a frame draws the same from run to run.
        int groupOrder = 0;
    };

    void Clear();
    void Collect(const engine::Node& node);
    void CollectComponents(const engine::Node& node);
    Solid MakeSolid(const engine::Node& node, Kind kind, const engine::MeshRenderer* mesh,
                    const engine::Collider* collider) const;
    void SortSolids();
    bool IsBlock(const Solid& s) const;
    void RecordGroundAndWalls();
    void DrawGroundAndWalls();
    void RestoreWallsOver(size_t firstWall);
    void DrawGround();
    void DrawFloorGrid(const Solid& floor);
    void DrawFlat();
    void DrawFan(const engine::FanRenderer& fan);
    void DrawLine(const engine::LineRenderer& line);
    void DrawSolids();
    void DrawSolid(const Solid& s);
    void DrawSolidShape(const Solid& s);
    void UseView(const engine::Camera2D& c);
    void DrawBox(const Solid& s);
    void DrawCylinder(const engine::Node& node, const engine::MeshRenderer& mesh);
    void DrawFallen(const engine::Node& node, const engine::MeshRenderer& mesh);
    void DrawDisc(const engine::Node& node, const engine::MeshRenderer& mesh);
    void DrawLights();
    void DrawParticles();
    void DrawMarkers();
    void DrawHands();
    void DrawTexts();

    bool OnScreen(engine::Vec3 center, float radius, float height) const;
    engine::Vec2 At(engine::Vec3 p) const { return view->WorldToScreenAtHeight(p); }
    engine::Color Lit(engine::Color c) const;

    engine::Renderer& screen;
    engine::WorldRenderer world;
    engine::Camera2D camera;
    engine::Camera2D upright;  // the same without perspective growth, for characters
    const engine::Camera2D* view = &camera;
    engine::Color ambient{1, 1, 1, 1};

    std::vector<Solid> grounds;  // meshes with a negative sort order: floors, drawn first
    std::vector<Solid> solids;
    std::vector<std::pair<const engine::Node*, int>> groupFirstSeen;  // kept to reuse its memory
    void NumberGroups();
    std::vector<const engine::FanRenderer*> fans;
    std::vector<const engine::LineRenderer*> lines;
    std::vector<const engine::ParticleSystem*> particleSystems;
    std::vector<const engine::WorldText*> texts;
    std::vector<const engine::Node*> markers;
    std::vector<const engine::Node*> hands;
    std::vector<engine::Vec3> pathPoints;  // scratch

    // The floor and the level's opaque blocks, drawn once into a layer while the view rests.
    // What is drawn between them (cones, shadows, characters) is drawn over the layer, and
    // the blocks that come after it in depth order are drawn again inside its pixels, so the
    // frame has the same pixels as one drawn in order.
    struct LayeredWall {
        size_t first, end;  // its batches in groundAndWalls
        engine::PixelBox box;
    };
    engine::DrawList groundAndWalls;
    size_t groundBatches = 0;
    std::vector<LayeredWall> walls;  // in drawing order
    std::vector<int> wallOf;         // per solid: its index in walls, or -1
    bool wallsInLayer = false;
    std::vector<engine::PixelBox> drawnSinceWall;
    engine::StaticLayer groundLayer;
    engine::DrawList lights;
    engine::StaticLayer lightLayer;
};

}  // namespace Vantor
