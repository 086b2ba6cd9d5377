#pragma once
#include <string>

namespace Vantor {

// Videos watched so far toward one premium skin.
struct PremiumSkinState {
    std::string Id;
    int Counter = 0;

    bool operator==(const PremiumSkinState&) const = default;
};

}  // namespace Vantor
