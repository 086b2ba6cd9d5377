#pragma once
#include "engine/core/Math.h"

namespace Vantor {

// The colours the view adds on top of what the level and templates give. Calm and alerted
// cones differ in brightness and outline weight as well as in hue, and an alerted guard
// carries a warning sign, so the two read apart for colour-blind players and on a dim screen.
struct ViewPalette {
    static constexpr engine::Color kBackdrop{0.055f, 0.063f, 0.09f, 1};  // outside the level
    static constexpr engine::Color kDefaultWall{0.55f, 0.58f, 0.66f, 1};
    static constexpr float kWallSideShade = 0.58f;
    static constexpr float kFloorGridLift = 0.045f;  // grid lines: this much lighter than the floor

    static constexpr engine::Color kShadow{0, 0, 0, 0.32f};
    static constexpr engine::Color kOutline{0.04f, 0.05f, 0.08f, 0.9f};
    static constexpr engine::Color kFacing{1, 1, 1, 0.9f};

    // Cones take their colours from the guard's materials; these bound how alike the two
    // moods may get.
    static constexpr float kCalmFillAlpha = 0.26f;
    static constexpr float kCalmOutlineAlpha = 0.8f;
    static constexpr float kCalmOutlinePx = 2.5f;
    static constexpr float kAlertFillAlpha = 0.4f;
    static constexpr float kAlertOutlinePx = 4.5f;
    // Range arcs inside every cone, in its edge colour: a cone reads as a pattern, not only
    // as a tint of the floor.
    static constexpr float kCalmPatternAlpha = 0.45f;
    static constexpr float kAlertPatternAlpha = 0.6f;
    static constexpr engine::Color kAlertSign{1.0f, 0.82f, 0.35f, 1};

    static constexpr engine::Color kPath{0.55f, 0.92f, 1.0f, 0.8f};
    static constexpr engine::Color kPathTip{0.7f, 0.96f, 1.0f, 0.95f};
    static constexpr float kPathTipSize = 1.2f;

    static constexpr engine::Color kHpBack{0, 0, 0, 0.45f};
    static constexpr engine::Color kHpFull{0.36f, 0.92f, 0.48f, 0.95f};
    static constexpr engine::Color kHpLow{1.0f, 0.32f, 0.25f, 0.95f};
    static constexpr engine::Color kNoise{1, 1, 1, 0.75f};
    static constexpr engine::Color kNoiseCharge{1.0f, 0.86f, 0.3f, 1};
    static constexpr engine::Color kMarkerInk{0.12f, 0.09f, 0.02f, 1};
    static constexpr engine::Color kKeyGlow{1.0f, 0.75f, 0.2f, 0.6f};
    static constexpr engine::Color kBulletGlow{1.0f, 0.8f, 0.35f, 0.7f};
    static constexpr engine::Color kTracer{1.0f, 0.78f, 0.3f, 0.45f};
    static constexpr engine::Color kTracerCore{1.0f, 0.96f, 0.78f, 0.95f};

    static constexpr engine::Color kShield{0.62f, 0.85f, 1.0f, 1};
    static constexpr engine::Color kShieldRim{0.95f, 0.99f, 1.0f, 1};
    static constexpr engine::Color kHostageBadge{0.3f, 0.86f, 0.72f, 1};
    static constexpr engine::Color kHostageFigure{0.04f, 0.2f, 0.16f, 1};

    static constexpr engine::Color kHitFlash{1.0f, 0.45f, 0.35f, 0.9f};
    static constexpr engine::Color kHitCore{1.0f, 0.97f, 0.94f, 1};
    static constexpr engine::Color kHitRing{1.0f, 0.2f, 0.15f, 1};
    static constexpr engine::Color kProtection{0.45f, 1.0f, 0.85f, 1};
    static constexpr engine::Color kDeathBurst{1.0f, 0.22f, 0.16f, 1};
    static constexpr engine::Color kWinBurst{1.0f, 0.82f, 0.3f, 1};
    static constexpr engine::Color kBurstShard{1.0f, 0.96f, 0.86f, 1};

    static constexpr engine::Color kTextShadow{0, 0, 0, 0.55f};

    static constexpr engine::Color kPauseVeil{0.02f, 0.025f, 0.05f, 0.72f};
    static constexpr engine::Color kPauseText{1.0f, 0.82f, 0.35f, 1};
    static constexpr engine::Color kPauseHint{0.85f, 0.88f, 0.94f, 1};
};

}  // namespace Vantor
