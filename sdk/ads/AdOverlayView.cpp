/*
 * Paints the ad layer from the mediation's current state and keeps nothing between calls. Draw
 * asks for the playing video first and falls back to the banner, so at most one of the two is
 * painted. Sizes are written in points and multiplied by Scale. The drawing takes its banner and
 * close button from the same public rectangles a caller can use, so a press tested against them
 * matches the picture.
 */
#include "sdk/ads/AdOverlayView.h"

#include <cmath>
#include <string>

#include "engine/render/Renderer.h"
#include "sdk/ads/SimulatedMediation.h"

namespace sdk {

using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Vec2;

namespace {

// Screen width in points that the layout assumes: a screen 1080 pixels wide gives a scale of 3, so
// 15-point text is drawn at 45 pixels.
constexpr float kPhonePoints = 360.0f;
const Color kStrip{0.13f, 0.14f, 0.17f, 1};
const Color kCreative{0.93f, 0.94f, 0.96f, 1};
const Color kCreativeInk{0.16f, 0.18f, 0.24f, 1};
const Color kBadge{0.98f, 0.76f, 0.18f, 1};
const Color kVideoBack{0.02f, 0.02f, 0.03f, 1};
const Color kVideoPanel{0.16f, 0.3f, 0.52f, 1};
const Color kVideoPanelLight{0.3f, 0.52f, 0.82f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kSoft{0.75f, 0.78f, 0.85f, 1};
const Color kRingBack{1, 1, 1, 0.18f};
const Color kCloseBack{0, 0, 0, 0.55f};

float Scale(Vec2 screen) { return screen.x / kPhonePoints; }

// The strip spans the full width because the 320-point banner leaves 20 points free on either side
// of a 360-point screen.
void DrawBanner(Renderer& r, Vec2 screen) {
    Rect banner = AdOverlayView::Banner(screen);
    float s = Scale(screen);
    r.FillRect({0, banner.y, screen.x, banner.h}, kStrip);
    r.FillRect(banner, kCreative);
    Rect badge{banner.x + 6 * s, banner.y + 6 * s, 22 * s, 13 * s};
    r.FillRoundedRect(badge, 3 * s, kBadge);
    r.Text("AD", badge.Center(), 9 * s, kCreativeInk, engine::Align::Center, true);
    r.Text("Test banner", {banner.x + banner.w * 0.5f, banner.y + banner.h * 0.4f}, 15 * s, kCreativeInk,
           engine::Align::Center, true);
    r.Text("320 x 50", {banner.x + banner.w * 0.5f, banner.y + banner.h * 0.74f}, 10 * s, kCreativeInk,
           engine::Align::Center);
}

// The count is rounded up, so 4.2 seconds left reads 5. The small amount taken off first keeps a
// rounding residue just above 3 from reading 4, and lets the caption change once nothing is left.
void DrawVideo(Renderer& r, Vec2 screen, SimulatedMediation::Playback video) {
    float s = Scale(screen);
    r.FillRect({0, 0, screen.x, screen.y}, kVideoBack);
    // The "creative": a framed picture in the middle of the screen.
    Rect panel{screen.x * 0.08f, screen.y * 0.3f, screen.x * 0.84f, screen.y * 0.32f};
    r.FillRoundedRect(panel, 10 * s, kVideoPanel);
    r.FillCircle({panel.x + panel.w * 0.72f, panel.y + panel.h * 0.38f}, panel.h * 0.28f, kVideoPanelLight);
    r.Text("TEST VIDEO", {panel.x + panel.w * 0.5f, panel.y + panel.h * 0.42f}, 30 * s, kWhite, engine::Align::Center,
           true);
    r.Text("Rewarded ad", {panel.x + panel.w * 0.5f, panel.y + panel.h * 0.68f}, 16 * s, kSoft,
           engine::Align::Center);

    // Count-down: a ring that empties with the seconds left and the whole seconds inside it.
    int seconds = static_cast<int>(std::ceil(video.secondsLeft - 1e-6));
    // With 2 of 5 seconds left the ring is 0.4 full; a zero length gives an empty ring instead of
    // a division by zero.
    float fraction = video.length > 0 ? static_cast<float>(video.secondsLeft / video.length) : 0.0f;
    Vec2 centre{screen.x * 0.5f, screen.y * 0.76f};
    float outer = 34 * s, inner = 28 * s;
    // The faint full ring goes down first, so the part already elapsed stays visible under the
    // bright one.
    r.Ring(centre, inner, outer, 1.0f, kRingBack);
    r.Ring(centre, inner, outer, fraction, kBadge);
    r.Text(std::to_string(seconds), centre, 30 * s, kWhite, engine::Align::Center, true);
    std::string caption = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
    r.Text(caption, {centre.x, centre.y + outer + 18 * s}, 16 * s, kSoft, engine::Align::Center);

    Rect close = AdOverlayView::CloseButton(screen);
    Vec2 c = close.Center();
    float arm = close.w * 0.2f;
    r.FillCircle(c, close.w * 0.5f, kCloseBack);
    r.Line({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, 3 * s, kWhite);
    r.Line({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, 3 * s, kWhite);
}

}  // namespace

// Centred and flush with the bottom edge: a 720 x 1280 screen gives x 40, y 1180, width 640,
// height 100.
Rect AdOverlayView::Banner(Vec2 screen) {
    float s = Scale(screen);
    float w = 320 * s, h = 50 * s;
    return {(screen.x - w) * 0.5f, screen.y - h, w, h};
}

// On a 720-wide screen the button is 72 pixels square at x 628, y 20.
Rect AdOverlayView::CloseButton(Vec2 screen) {
    float s = Scale(screen);
    float size = 36 * s, margin = 10 * s;
    return {screen.x - size - margin, margin, size, size};
}

void AdOverlayView::Draw(Renderer& r, const SimulatedMediation& ads) {
    Vec2 screen = r.Size();
    if (auto video = ads.Video()) return DrawVideo(r, screen, *video);  // covers the banner too
    if (ads.BannerDisplayed()) DrawBanner(r, screen);
}

}  // namespace sdk
