#pragma once
#include <string>

namespace engine {

// The text with every byte outside printable ASCII spelled out as "<0xFF>", so messages that
// quote raw file bytes stay valid text in the log and in JSON.
std::string PrintableText(const std::string& text);

}  // namespace engine
