/*
 * Tests the renderer's shapes, blend modes and clipping by drawing on a small cleared frame and
 * reading single pixels back. The fixture begins the frame; every read through At ends it first,
 * and some tests go on drawing after a read. Probes sit a little inside or outside an edge, so
 * most of them do not depend on how the rim itself is rasterised. Translucent shapes reveal
 * overdraw, because a pixel blended twice gets a different colour from one blended once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestUtil.h"

namespace engine::test {
namespace {

using RendererTest = HeadlessFrame;

TEST_F(RendererTest, ClearedFrameHasTheClearColourAndNothingOutside) {
    EXPECT_TRUE(SameColor(At(0, 0), kBackground));
    EXPECT_TRUE(SameColor(At(199, 199), kBackground));
    // Reading outside the frame must give transparent black, which its zero alpha sets apart from
    // any cleared pixel.
    EXPECT_TRUE(SameColor(At(200, 5), Color{0, 0, 0, 0}));
    EXPECT_TRUE(SameColor(At(-1, 5), Color{0, 0, 0, 0}));
}

TEST_F(RendererTest, FillRectCoversExactlyItsPixels) {
    renderer->FillRect({20, 30, 40, 50}, kRed);
    // x 20 with width 40 covers 20 to 59, and y 30 with height 50 covers 30 to 79; pixels 60 and
    // 80 are already outside.
    EXPECT_TRUE(SameColor(At(20, 30), kRed));
    EXPECT_TRUE(SameColor(At(59, 79), kRed));
    EXPECT_TRUE(IsBackground(19, 30));
    EXPECT_TRUE(IsBackground(60, 50));
    EXPECT_TRUE(IsBackground(30, 80));
}

struct BlendCase {
    const char* name;
    BlendMode mode;
    Color expected;  // half-transparent red over the background
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BlendTest : public HeadlessFrame, public ::testing::WithParamInterface<BlendCase> {};

// The four shapes lie apart, so each probe sees one blend over the plain background and every kind
// of shape has to honour the mode.
TEST_P(BlendTest, HalfTransparentRedOverBackground) {
    renderer->SetBlend(GetParam().mode);
    renderer->FillRect({10, 10, 20, 20}, {1, 0, 0, 0.5f});
    renderer->FillCircle({100, 100}, 20, {1, 0, 0, 0.5f});
    renderer->Line({20, 150}, {180, 150}, 10, {1, 0, 0, 0.5f});
    renderer->RectOutline({150, 10, 40, 40}, 6, {1, 0, 0, 0.5f});
    EXPECT_TRUE(SameColor(At(15, 15), GetParam().expected)) << "rectangle";
    EXPECT_TRUE(SameColor(At(100, 100), GetParam().expected)) << "circle";
    EXPECT_TRUE(SameColor(At(100, 150), GetParam().expected)) << "line";
    EXPECT_TRUE(SameColor(At(170, 12), GetParam().expected)) << "outline";
}

INSTANTIATE_TEST_SUITE_P(Modes, BlendTest,
                         ::testing::Values(BlendCase{"Alpha", BlendMode::Alpha, {0.55f, 0.05f, 0.1f, 1}},
                                           BlendCase{"Additive", BlendMode::Additive, {0.6f, 0.1f, 0.2f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, TranslucentOutlineHasEvenCornersAndAnEmptyMiddle) {
    Color half{1, 0, 0, 0.5f};
    renderer->RectOutline({20, 20, 100, 60}, 6, half);
    // Taken from the middle of the top side as the reference. A corner covered by two sides would
    // have red 0.775 instead of 0.55.
    Color edge = At(60, 22);
    EXPECT_FALSE(SameColor(edge, kBackground));
    EXPECT_TRUE(SameColor(At(21, 21), edge)) << "corners drawn twice";
    EXPECT_TRUE(SameColor(At(118, 78), edge));
    EXPECT_TRUE(IsBackground(60, 50));
}

TEST_F(RendererTest, RoundedRectLeavesItsCornersOut) {
    renderer->FillRoundedRect({20, 20, 100, 60}, 20, kGreen);
    // The corner arc is centred on (40, 40) with radius 20, and (22, 22) is about 25 px from
    // there, so it is cut off.
    EXPECT_TRUE(IsBackground(22, 22));
    EXPECT_TRUE(IsBackground(117, 77));
    EXPECT_TRUE(SameColor(At(70, 50), kGreen));
    EXPECT_TRUE(SameColor(At(70, 21), kGreen));
    EXPECT_TRUE(SameColor(At(21, 50), kGreen));
}

TEST_F(RendererTest, CircleFillsItsRadius) {
    renderer->FillCircle({100, 100}, 30, kBlue);
    EXPECT_TRUE(SameColor(At(100, 100), kBlue));
    EXPECT_TRUE(SameColor(At(127, 100), kBlue));
    EXPECT_TRUE(SameColor(At(100, 72), kBlue));
    EXPECT_TRUE(IsBackground(133, 100));
    // 23 px along both axes is about 32.5 px from the centre, beyond the radius of 30 but within
    // the bounding square.
    EXPECT_TRUE(IsBackground(123, 123));  // the square's corner
}

struct RingCase {
    float fraction;
    float probeDeg;  // clockwise from the top
    bool filled;
};

void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.fraction << " at " << c.probeDeg << (c.filled ? " filled" : " empty");
}

class RingTest : public HeadlessFrame, public ::testing::WithParamInterface<RingCase> {};

// Probes at radius 50, midway between the inner 40 and outer 60, and again at 25 in the same
// direction to see that the hole is kept.
TEST_P(RingTest, FillsClockwiseFromTheTop) {
    const auto& c = GetParam();
    renderer->Ring({100, 100}, 40, 60, c.fraction, kGreen);
    float a = c.probeDeg * kDeg2Rad;
    float x = 100 + std::sin(a) * 50, y = 100 - std::cos(a) * 50;
    EXPECT_EQ(SameColor(At(x, y), kGreen), c.filled) << "fraction " << c.fraction << " at " << c.probeDeg;
    EXPECT_TRUE(IsBackground(100, 100)) << "the hole stays empty";
    EXPECT_TRUE(IsBackground(100 + std::sin(a) * 25, 100 - std::cos(a) * 25));
}

// A fraction of 0.25 ends at 90 degrees, so 30 is filled and 100 is not, while 330 rules out the
// anticlockwise direction. 1.5 must count as a full ring: wrapped round to 0.5 it would end at 180
// and leave 200 empty.
INSTANTIATE_TEST_SUITE_P(Fractions, RingTest,
                         ::testing::Values(RingCase{0.25f, 30, true}, RingCase{0.25f, 100, false},
                                           RingCase{0.25f, 330, false}, RingCase{0.5f, 170, true},
                                           RingCase{0.5f, 190, false}, RingCase{0.75f, 260, true},
                                           RingCase{0.75f, 280, false}, RingCase{1.0f, 350, true},
                                           RingCase{0.0f, 10, false}, RingCase{1.5f, 200, true}));

TEST_F(RendererTest, ThickLineCoversItsWidthOnly) {
    renderer->Line({20, 20}, {180, 180}, 10, kRed);
    // Across the diagonal: 3 px off the axis is inside, 8 px is outside.
    float off3 = 3 / std::sqrt(2.0f), off8 = 8 / std::sqrt(2.0f);
    // At cuts the coordinates to whole pixels, here (102, 97) and then (105, 94), about 3.5 and
    // 7.8 px from the axis. The half width of 5 lies between them.
    EXPECT_TRUE(SameColor(At(100 + off3, 100 - off3), kRed));
    EXPECT_TRUE(IsBackground(100 + off8, 100 - off8));
    EXPECT_TRUE(IsBackground(10, 10)) << "no cap past the end";
}

TEST_F(RendererTest, TranslucentPolylineBlendsOnceAtItsCorners) {
    std::vector<Vec2> pts{{20, 40}, {150, 40}, {150, 180}};
    renderer->Polyline(pts, 14, {1, 0, 0, 0.5f});
    Color straight = At(80, 40);
    EXPECT_FALSE(SameColor(straight, kBackground));
    // Both segments reach 7 px to each side of their axis, so they overlap around (150, 40). Drawn
    // one over the other, they would make this area redder than the straight part.
    EXPECT_TRUE(SameColor(At(154, 36), straight)) << "outer corner";
    EXPECT_TRUE(SameColor(At(147, 43), straight)) << "inner corner";
    EXPECT_TRUE(SameColor(At(150, 120), straight));
    EXPECT_TRUE(IsBackground(100, 100));
}

TEST_F(RendererTest, ConvexPolygonAndIndexedTriangles) {
    std::vector<Vec2> tri{{10, 10}, {90, 10}, {10, 90}};
    renderer->FillConvexPolygon(tri, kBlue);
    std::vector<Vec2> verts{{110, 110}, {190, 110}, {110, 190}, {190, 190}};
    // The first two triples form a square from 110 to 190. The third has to be skipped without
    // spoiling them, as index 9 has no vertex among the four.
    std::vector<int> idx{0, 1, 2, 1, 3, 2, 0, 1, 9};  // the last triangle points past the vertices
    std::vector<Color> colors{kRed, kRed, kGreen, kGreen};
    renderer->Triangles(verts, idx, colors);
    EXPECT_TRUE(SameColor(At(30, 30), kBlue));
    // The long side runs along x + y = 100, and 70 + 70 is past it.
    EXPECT_TRUE(IsBackground(70, 70));
    Color top = At(150, 111), bottom = At(150, 189);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_GT(bottom.g, 0.9f);
    // Halfway down, red and green are mixed equally. The wider tolerance allows for the pixel not
    // lying exactly on the midpoint.
    EXPECT_TRUE(SameColor(At(150, 150), {0.5f, 0.5f, 0, 1}, 0.03f)) << "colours interpolate";
}

TEST_F(RendererTest, ClipDropsDrawingOutsideUntilCleared) {
    renderer->SetClip({50, 50, 50, 50});
    renderer->FillRect({0, 0, 200, 200}, kRed);
    EXPECT_TRUE(SameColor(At(75, 75), kRed));
    EXPECT_TRUE(IsBackground(25, 75));
    renderer->ClearClip();
    // Drawn after At has ended the frame, and outside the old clip, so it shows only if ClearClip
    // took effect.
    renderer->FillRect({0, 0, 10, 10}, kGreen);
    EXPECT_TRUE(SameColor(At(5, 5), kGreen));
}

// A fan of many thin translucent triangles (a vision cone): each pixel blended once, the
// clip honoured, and the next shapes drawn as if the fan had been drawn triangle by triangle.
TEST_F(RendererTest, TranslucentFanBlendsOnceInsideTheClipAndLeavesTheStateAsItWas) {
    std::vector<Vec2> verts{{100, 190}};
    // Adds 41 rim points, 2 degrees apart from -40 to 40, at radius 170 around the apex in
    // verts[0].
    for (int k = 0; k <= 40; ++k) {
        float a = (-40.0f + 2.0f * k) * 3.14159265f / 180.0f;
        verts.push_back({100 + 170 * std::sin(a), 190 - 170 * std::cos(a)});
    }
    std::vector<int> idx;
    // Joins the apex to each pair of neighbouring rim points: 42 vertices give 40 triangles, the
    // last being (0, 40, 41).
    for (int k = 1; k + 1 < static_cast<int>(verts.size()); ++k) idx.insert(idx.end(), {0, k, k + 1});
    // One entry for the whole mesh, unlike the colour per vertex in the test above.
    Color half[1] = {{1, 0, 0, 0.5f}};
    renderer->SetClip({0, 0, 100, 200});
    renderer->Triangles(verts, idx, half);
    const Color once{0.55f, 0.05f, 0.1f, 1};  // as BlendTest: half red over the background once
    EXPECT_TRUE(SameColor(At(95, 100), once)) << "inside, near the seams of many triangles";
    EXPECT_TRUE(SameColor(At(60, 120), once));
    // This point lies inside the fan, about 18 degrees right of its axis, so only the clip keeps
    // it empty.
    EXPECT_TRUE(IsBackground(130, 100)) << "right of the clip";
    // About 186 px from the apex, past the radius of 170. It catches a fan whose whole bounding
    // box gets blended.
    EXPECT_TRUE(IsBackground(5, 30)) << "outside the fan, inside its box";
    renderer->ClearClip();
    // An ordinary shape right of the old clip: it goes missing if the clip lingers and has the
    // wrong colour if the fan left another blend state behind.
    renderer->FillRect({150, 150, 20, 20}, {1, 0, 0, 0.5f});
    EXPECT_TRUE(SameColor(At(160, 160), once)) << "still alpha blending, unclipped";
}

TEST_F(RendererTest, GlowFadesFromItsCentre) {
    renderer->SetBlend(BlendMode::Additive);
    renderer->Glow({100, 100}, 40, {1, 0.5f, 0, 1});
    Color centre = At(100, 100), mid = At(120, 100);
    EXPECT_GT(centre.r, mid.r);
    // Halfway out, the glow must still add more than 0.1 of red, so a fade that drops to nothing
    // at once fails too.
    EXPECT_GT(mid.r, kBackground.r + 0.1f);
    EXPECT_TRUE(IsBackground(145, 100));
}

}  // namespace
}  // namespace engine::test
