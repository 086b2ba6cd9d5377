#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderTestUtil.h"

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

}  // namespace
}  // namespace engine::test
