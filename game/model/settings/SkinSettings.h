#pragma once
#include <string>
#include <vector>

namespace Vantor {

// The skin every profile starts with; the catalogue must hold it.
inline constexpr const char* kStartingSkinId = "reg_standard_male";

enum class SkinType { Standard = 0, Health = 1, Speed = 2 };

struct SkinDefinition {
    SkinType Type = SkinType::Standard;
    std::string Id;
    std::string Description;
    float Value = 0.0f;
    int Cost = 0;
    int MinUpgradeLevel = 0;
    std::string Icon;        // sprite name
    std::string SkinVisual;  // template name
};

struct SkinSettings {
    std::vector<SkinDefinition> RegularSkins;
    std::vector<SkinDefinition> PremiumSkins;
    std::vector<int> RegularSkinsUnlockCosts;

    // The first regular skin with that id, else the first premium one, else nothing.
    const SkinDefinition* operator[](const std::string& id) const {
        for (auto& s : RegularSkins)
            if (s.Id == id) return &s;
        for (auto& s : PremiumSkins)
            if (s.Id == id) return &s;
        return nullptr;
    }
};

}  // namespace Vantor
