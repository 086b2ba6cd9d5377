/*
 * Turns a level choice typed as text into a sorted list of indexes. The parser splits at commas,
 * then at the first dash, and passes each number through one check that throws with the offending
 * part in its message.
 */
#include "tools/botreport/LevelChoice.h"

#include <algorithm>
#include <stdexcept>

namespace botreport {

namespace {

// stoi stops at the first character it cannot use, so comparing used with the length rejects "4x".
// Numbers too large for an int throw and end in the same message.
int Index(const std::string& part, const std::string& text, int count) {
    size_t used = 0;
    int n = -1;
    try {
        n = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size() || n < 0)
        throw std::invalid_argument("--levels: '" + part + "' is not a level index or a range A-B");
    if (n >= count)
        throw std::invalid_argument("--levels: level " + text + " is past the last level (" + std::to_string(count - 1) +
                                    ")");
    return n;
}

}  // namespace

std::vector<int> ParseLevelChoice(const std::string& text, int count) {
    std::vector<int> levels;
    size_t begin = 0;
    // Equality is allowed so that a trailing comma, as in "4,", yields an empty part, which Index
    // rejects.
    while (begin <= text.size()) {
        size_t comma = text.find(',', begin);
        std::string part = text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        size_t dash = part.find('-');
        int first = Index(part, part.substr(0, dash), count);
        int last = dash == std::string::npos ? first : Index(part, part.substr(dash + 1), count);
        if (last < first) throw std::invalid_argument("--levels: '" + part + "' runs backwards");
        for (int l = first; l <= last; ++l) levels.push_back(l);
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

}  // namespace botreport
