/*
 * Draws labels on a headless 300x100 frame and judges them by where changed pixels appear, so the
 * tests do not depend on exact glyph shapes. Alignment cases split the frame at the anchor column
 * and check which side holds ink. Reuse is checked through the text cache's render counter, read
 * before and after repeated draws. The missing font case builds a cache of its own, with paths
 * that cannot be opened, and looks at the log as well as the results.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

class TextTest : public HeadlessFrame {
protected:
    TextTest() : HeadlessFrame(300, 100) {}
    // Columns left and right of x that hold changed pixels, over the text's rows.
    std::pair<int, int> InkAround(int x) {
        return {Changed(0, 20, x, 80), Changed(x, 20, 300, 80)};
    }
};

TEST_F(TextTest, DrawsInkInTheRequestedColourAroundItsAnchor) {
    renderer->Text("LEVEL 5", {20, 50}, 28, {1, 0.8f, 0, 1});
    // The anchor's y is the vertical middle of the text: ink must fall in rows 30 to 70 around y
    // 50, while the bands above 25 and below 75 stay untouched.
    EXPECT_GT(Changed(20, 30, 200, 70), 100);
    EXPECT_EQ(Changed(0, 0, 300, 25), 0);
    EXPECT_EQ(Changed(0, 75, 300, 100), 0);
    // Antialiased glyph edges blend with the background, so the reddest pixel is taken as the one
    // that shows the requested colour at full strength.
    float bestRed = 0;
    for (int x = 20; x < 200; ++x)
        for (int y = 30; y < 70; ++y) bestRed = std::max(bestRed, At(x, y).r);
    EXPECT_GT(bestRed, 0.95f);
}

struct AlignCase {
    Align align;
    bool inkLeft, inkRight;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << (c.align == Align::Left ? "Left" : c.align == Align::Center ? "Center" : "Right");
}

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, AnchorIsTheGivenEdge) {
    renderer->Text("3/7", {150, 50}, 30, {1, 1, 1, 1}, GetParam().align, true);
    auto [left, right] = InkAround(150);
    EXPECT_EQ(left > 0, GetParam().inkLeft);
    EXPECT_EQ(right > 0, GetParam().inkRight);
}

INSTANTIATE_TEST_SUITE_P(Aligns, TextAlignTest,
                         ::testing::Values(AlignCase{Align::Left, false, true}, AlignCase{Align::Center, true, true},
                                           AlignCase{Align::Right, true, false}));

TEST_F(TextTest, RedrawnOrRecolouredLabelsReuseTheirTexture) {
    renderer->Text("+10", {10, 50}, 24, {1, 1, 1, 1});
    // Read after the first draw, so the one rasterisation that "+10" needs is already counted.
    auto renders = renderer->Texts().Renders();
    renderer->Text("+10", {10, 50}, 24, {1, 1, 1, 1});
    renderer->Text("+10", {80, 50}, 24, {1, 0, 0, 0.5f});
    EXPECT_EQ(renderer->Texts().Renders(), renders);
    // Weight, string and size each change the raster, so these three draws add one render apiece;
    // position and colour above added none.
    renderer->Text("+10", {10, 50}, 24, {1, 1, 1, 1}, Align::Left, true);
    renderer->Text("+20", {10, 50}, 24, {1, 1, 1, 1});
    renderer->Text("+10", {10, 50}, 30, {1, 1, 1, 1});
    EXPECT_EQ(renderer->Texts().Renders(), renders + 3);
}

TEST_F(TextTest, MeasureGrowsWithTextAndLines) {
    Vec2 one = renderer->MeasureText("LEVEL", 24);
    Vec2 longer = renderer->MeasureText("LEVEL 12", 24);
    Vec2 twoLines = renderer->MeasureText("LEVEL\nLEVEL", 24);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(longer.x, one.x);
    EXPECT_FLOAT_EQ(twoLines.x, one.x);
    EXPECT_GT(twoLines.y, one.y * 1.8f);
    EXPECT_GT(renderer->MeasureText("LEVEL", 48).x, one.x * 1.8f);
    EXPECT_EQ(renderer->MeasureText("", 24).x, 0);
}

TEST_F(TextTest, MissingFontLogsOnceAndDrawsNothing) {
    // Clearing first keeps errors logged by earlier tests out of the count below.
    Log::Clear();
    TextCache cache(target->Sdl(), "/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_EQ(cache.Get("hello", 20, false).texture, nullptr);
    EXPECT_EQ(cache.Get("again", 20, true).texture, nullptr);
    EXPECT_GT(cache.Measure("hello", 20, false).x, 0) << "layout still gets a size";
    int errors = 0;
    // Both the regular and the bold font fail to load, yet the two failures together must leave a
    // single error.
    for (auto& e : Log::Entries()) errors += e.severity == Severity::Error;
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace engine::test
