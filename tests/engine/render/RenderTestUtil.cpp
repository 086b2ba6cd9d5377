/*
 * Compares colours channel by channel, alpha included, and counts the pixels in a box that no
 * longer match the background.
 */
#include "RenderTestUtil.h"

#include <cmath>

namespace engine::test {

::testing::AssertionResult SameColor(Color a, Color e, float tol) {
    if (std::abs(a.r - e.r) <= tol && std::abs(a.g - e.g) <= tol && std::abs(a.b - e.b) <= tol &&
        std::abs(a.a - e.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << ColorText(a) << ", expected " << ColorText(e);
}

// x1 and y1 are excluded: (0, 0, 2, 2) reads four pixels.
int HeadlessFrame::Changed(int x0, int y0, int x1, int y1) {
    renderer->EndFrame();
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!SameColor(renderer->ReadPixel(x, y), kBackground)) ++n;
    return n;
}

}  // namespace engine::test
