#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/FanRenderer.h"
#include "game/model/settings/EnemySettings.h"

namespace Vantor {

// How a vision fan is drawn in one of its two moods.
struct FanLook {
    engine::Color fill{1, 1, 1, 0.3f};
    engine::Color outline{1, 1, 1, 0.6f};
    float outlineWidth = 1.5f;
};

// A guard's drawn vision cone: a flat fan in the node's frame, cut short by obstacles and
// refreshed at most every refresh_rate seconds with one ray per angle. The vertices go to
// the FanRenderer on the same node (added when missing). The rays are cast only when the fan
// is read (drawn) and its pose or the obstacles changed since the last cut; what the guard
// detects does not depend on them.
class Vision : public engine::Component, private engine::FanRenderer::Source {
public:
    // The guard type's record, given by EnemyController::Init: the fan's whole opening is its
    // VisionAngle (degrees), its length VisionRange. Without one the fan is a line of length 0.
    std::shared_ptr<const EnemySettings> settings;
    FanLook notDetectedMat;
    FanLook detectedMat;
    uint32_t obstacle_mask = engine::Layers::Everything;
    int precision = 60;
    float refresh_rate = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetAlerted(bool detected);
    bool IsAlerted() const { return alerted; }
    // The fan's angles in degrees, from -half upwards; 0 is the node's forward axis.
    const std::vector<float>& Angles() const { return angles; }
    engine::FanRenderer* Renderer() const { return fan; }

private:
    float Angle() const { return settings ? settings->VisionAngle : 0.0f; }
    float Range() const { return settings ? settings->VisionRange : 0.0f; }
    void BuildMesh();
    void RefreshFan() override;
    void Recompute(engine::Vec3 origin, float yaw);
    void ApplyLook(const FanLook& look);
    uint64_t ObstacleRevision() const;

    engine::FanRenderer* fan = nullptr;
    float timer = 0.0f;
    bool built = false;
    bool alerted = false;
    std::vector<float> angles;
    std::vector<engine::Vec3> directions;  // local unit vector per angle
    std::vector<engine::Vec3> tmpVertices;
    // The pose of the last refresh tick, waiting to be cut when the fan is next read.
    bool due = false;
    engine::Vec3 duePosition{};
    float dueYaw = 0.0f;
    // What the vertices were last cut for.
    bool cut = false;
    engine::Vec3 cutPosition{};
    float cutYaw = 0.0f;
    uint64_t cutObstacles = 0;
};

}  // namespace Vantor
