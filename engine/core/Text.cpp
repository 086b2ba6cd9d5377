/*
 * Copies bytes below 0x7F unchanged and writes the others in hex, so byte 0xE9 becomes the six
 * characters <0xE9>.
 */
#include "engine/core/Text.h"

#include <cstdio>

namespace engine {

std::string PrintableText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x7f) {
            out += static_cast<char>(c);
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "<0x%02X>", c);
        out += hex;
    }
    return out;
}

}  // namespace engine
