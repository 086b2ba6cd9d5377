#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Vantor {

struct AppSettings {
    std::string TermsOfUseLink;
    std::string PrivacyPolicyLink;

    // Loads "Settings/AppSettings" on first use and keeps it; null when it is not an AppSettings.
    static const AppSettings* Instance();
    static void Reset();
};

// Floor tiles: loaded on demand, unused by the running game.
struct TilesSettings {
    std::vector<std::string> Tiles;
    static const TilesSettings* GetInstance();
    static void Reset();
};

}  // namespace Vantor
