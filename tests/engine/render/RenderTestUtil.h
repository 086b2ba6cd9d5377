#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine::test {

// Colours read back are 8-bit; two steps of slack covers rounding in blending.
::testing::AssertionResult SameColor(Color actual, Color expected, float tolerance = 2.5f / 255.0f);

inline std::string ColorText(Color c) {
    std::string text = "(";
    for (float v : {c.r, c.g, c.b}) text += std::to_string(v) + ", ";
    text += std::to_string(c.a);
    text += ')';
    return text;
}

constexpr Color kBackground{0.1f, 0.1f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A small headless frame cleared to kBackground.
class HeadlessFrame : public ::testing::Test {
protected:
    explicit HeadlessFrame(int w = 200, int h = 200, std::string assets = VANTOR_SOURCE_DIR "/assets")
        : target(RenderTarget::CreateHeadless(w, h)) {
        if (target) renderer = std::make_unique<Renderer>(*target, assets);
    }
    void SetUp() override {
        ASSERT_NE(target, nullptr);
        renderer->BeginFrame(kBackground);
    }
    Color At(float x, float y) {
        renderer->EndFrame();
        return renderer->ReadPixel(static_cast<int>(x), static_cast<int>(y));
    }
    bool IsBackground(float x, float y) { return SameColor(At(x, y), kBackground); }
    // Pixels in the box that differ from the background.
    int Changed(int x0, int y0, int x1, int y1);

    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace engine::test
