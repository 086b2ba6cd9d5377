/*
 * Derives button names by editing strings; the handler form trims its prefix, then uses the field
 * form to capitalise what is left.
 */
#include "engine/ui/UiNames.h"

#include <cctype>

namespace engine {

std::string ButtonNameForField(const std::string& field) {
    std::string name = field;
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string ButtonNameForHandler(const std::string& handler) {
    const std::string prefix = "Handle";
    std::string core = handler.rfind(prefix, 0) == 0 ? handler.substr(prefix.size()) : handler;
    // "HandleTermsOfUseButton" already ends in Button: "TermsOfUseButton", not "...ButtonButton".
    const std::string suffix = "Button";
    // The size test comes first, because the unsigned subtraction would wrap on shorter names.
    bool hasSuffix = core.size() >= suffix.size() && core.compare(core.size() - suffix.size(), suffix.size(), suffix) == 0;
    return ButtonNameForField(core) + (hasSuffix ? "" : suffix);
}

}  // namespace engine
