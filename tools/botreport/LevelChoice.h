#pragma once
#include <string>
#include <vector>

namespace botreport {

// The levels a run covers, by map index (Levels/N): "30-31", "4", "0,9,20-22". Every index must
// be below `count`, the length of the level list; throws std::invalid_argument naming the part
// that does not fit. The result is sorted, each level once.
std::vector<int> ParseLevelChoice(const std::string& text, int count);

}  // namespace botreport
