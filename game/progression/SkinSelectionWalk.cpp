#include "game/progression/SkinSelectionWalk.h"

namespace Vantor {

std::vector<int> SkinSelectionWalk::AlternatingOrder(int count) {
    std::vector<int> order;
    if (count <= 0) return order;
    int half = count / 2;
    order.reserve(count);
    for (int i = 0; i < half; ++i) {
        order.push_back(i);
        order.push_back(half + i);
    }
    if (count % 2 == 1) order.push_back(count - 1);
    return order;
}

std::vector<int> SkinSelectionWalk::Highlights(int length, int target, const std::function<bool(int)>& isStop,
                                               int highlights) {
    std::vector<int> walk;
    if (length <= 0 || target < 0 || target >= length || highlights <= 0) return walk;
    // Back from the drawn item to the stop `highlights` stops before it, counted cyclically; the
    // drawn item itself is always a stop, so each lap finds at least one and this ends.
    auto stop = [&](int i) { return i == target || isStop(i); };
    int start = target, jumps = highlights, others = 0;
    while (jumps > 0) {
        start = start - 1 < 0 ? length - 1 : start - 1;
        if (stop(start)) {
            --jumps;
            if (start != target) ++others;
        }
    }
    if (others == 0) return walk;
    walk.reserve(highlights);
    for (int left = highlights; left > 0; start = (start + 1) % length)
        if (stop(start)) {
            walk.push_back(start);
            --left;
        }
    return walk;
}

}  // namespace Vantor
