#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderTestUtil.h"
#include "engine/render/TextCache.h"

namespace engine::test {
namespace {

// SDL's dummy video driver gives a real window with no display, so the windowed path
// (logical size, read-back through the scaling) runs here too.
class WindowTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 270, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        target.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<RenderTarget> target;
};

TEST_F(WindowTargetTest, DrawsInLogicalPixelsScaledToTheWindow) {
    target = RenderTarget::CreateForWindow(window);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->Headless());
    EXPECT_EQ(target->Width(), 540);
    EXPECT_EQ(target->Height(), 960);
    Renderer renderer(*target);
    renderer.BeginFrame(kBackground);
    renderer.FillRect({0, 0, 270, 960}, kRed);  // the left half, in logical pixels
    EXPECT_TRUE(SameColor(renderer.ReadPixel(100, 500), kRed));
    EXPECT_TRUE(SameColor(renderer.ReadPixel(400, 500), kBackground));
    renderer.EndFrame();
}

// On a window with twice the logical pixels (a high-DPI phone, a large desktop window) text
// is rasterised for the output pixels, and still laid out in logical ones.
TEST_F(WindowTargetTest, TextIsRasterisedForTheOutputPixels) {
    SDL_SetWindowSize(window, 1080, 1920);
    target = RenderTarget::CreateForWindow(window);
    ASSERT_NE(target, nullptr);
    EXPECT_FLOAT_EQ(target->PixelScale(), 2.0f);
    Renderer renderer(*target);
    renderer.BeginFrame(kBackground);
    Vec2 logical = renderer.MeasureText("Vantor", 20);
    renderer.Text("Vantor", {100, 100}, 20, kRed);
    int64_t rendered = renderer.Texts().Renders();
    const TextCache::Line& line = renderer.Texts().Get("Vantor", 40, false);
    EXPECT_EQ(renderer.Texts().Renders(), rendered) << "the 20 px text was drawn from a 40 px raster";
    EXPECT_NEAR(line.width, logical.x * 2, 4);
    renderer.EndFrame();
}

TEST_F(WindowTargetTest, SmallWindowRasterisesAtLogicalSize) {
    target = RenderTarget::CreateForWindow(window);  // 270x480: half the logical size
    ASSERT_NE(target, nullptr);
    EXPECT_FLOAT_EQ(target->PixelScale(), 1.0f);
    auto headless = RenderTarget::CreateHeadless();
    ASSERT_NE(headless, nullptr);
    EXPECT_FLOAT_EQ(headless->PixelScale(), 1.0f);
}

}  // namespace
}  // namespace engine::test
