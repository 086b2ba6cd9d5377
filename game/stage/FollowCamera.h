#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/ScreenProjection.h"

namespace Vantor {

// The follow camera: keeps its target in view, smoothly, and publishes the screen mapping
// that input and drawing use. The shake adds a noise offset for a while.
//
// It frames the level: the camera never shows the void beyond the level's walls while the
// level is larger than the screen, and keeps a level that fits centred in the part of the
// screen the in-level display leaves free (topInsetPx below the counters), so the bar never
// covers any of it.
//
// A level that does not fit opens with an overview: the whole plan, zoomed out into the free
// part, for overviewSeconds (a tap ends it early), then the camera glides in to the Vantor. So
// every guard and hostage has been seen before the player moves.
class FollowCamera : public engine::Component {
public:
    float pixelsPerUnit = 20.0f;
    float damping = 6.0f;
    engine::Vec3 offset{0, 0, 3};  // look a little ahead, up the screen
    float noiseAmplitude = 0.0f;
    float noiseFrequency = 25.0f;
    float topInsetPx = 112.0f;
    float bottomInsetPx = 14.0f;
    float sideInsetPx = 0.0f;
    float overviewSeconds = 1.6f;
    float zoomDamping = 4.0f;

    void Follow(engine::Node* target);
    engine::Node* Target() const { return target.Get(); }
    void LateUpdate() override;
    void Awake() override;
    const engine::ScreenProjection& Projection() const { return projection; }
    bool ShowingOverview() const { return overviewLeft > 0; }
    // The ground rectangle of the level's floor and walls, when a level is there.
    bool LevelBounds(engine::Vec3& lo, engine::Vec3& hi) const;

private:
    void Publish();
    void FindLevelBounds();
    engine::Vec3 Framed(engine::Vec3 goal, float ppu) const;
    // The zoom at which the whole level fits the free part of the screen.
    float OverviewZoom() const;
    bool FitsAtFollowZoom() const;
    static float FrameAxis(float goal, float lo, float hi, float viewPx, float nearInsetPx, float farInsetPx,
                           float ppu);

    engine::Ref<engine::Node> target;
    engine::ScreenProjection projection;
    engine::Vec3 center{};
    double noiseTime = 0;
    float zoom = 20.0f;         // pixels per unit now: the overview's, easing to pixelsPerUnit
    float overviewLeft = 0.0f;  // seconds
    bool zoomingIn = false;     // from the overview's zoom back to pixelsPerUnit
    bool hasBounds = false;
    engine::Vec3 boundsMin{}, boundsMax{};
};

}  // namespace Vantor
