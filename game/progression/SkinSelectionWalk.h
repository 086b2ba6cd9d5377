#pragma once
#include <functional>
#include <vector>

namespace Vantor {

// The path of the highlight that reveals a drawn regular skin. It walks a fixed order of the
// grid, lighting only the stops (the drawn skin and the skins that could still be drawn), and
// ends on the last stop before the drawn one, so the reveal lands on it next.
struct SkinSelectionWalk {
    static constexpr int kHighlights = 20;

    // Catalogue positions in walking order: the first and the second half of the grid
    // alternately (0, h, 1, h + 1, ...). An odd leftover goes last, so every item is walked.
    static std::vector<int> AlternatingOrder(int count);

    // Walking-order indices to light, in order. `isStop(i)` tells whether walking index i is a
    // stop; `target` is the drawn item's walking index. Empty when the drawn item is the only
    // stop: then it is revealed at once.
    static std::vector<int> Highlights(int length, int target, const std::function<bool(int)>& isStop,
                                       int highlights = kHighlights);
};

}  // namespace Vantor
