#pragma once
#include <string>

namespace engine {

// Node names of UI buttons, so scripts can press them by name:
// the holding field with its first letter upper-cased ("startButton" -> "StartButton"), or,
// for a button that no field names, its handler without "Handle" plus "Button"
// ("HandleAgree" -> "AgreeButton"; a handler already ending in "Button" keeps a single one).
std::string ButtonNameForField(const std::string& field);
std::string ButtonNameForHandler(const std::string& handler);

}  // namespace engine
