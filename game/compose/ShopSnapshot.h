#pragma once
#include <nlohmann/json.hpp>

namespace Vantor {

// The skin shop and the menu's upgrade button as a player sees them, for the state snapshot.
// Null when the game scene has no shop.
nlohmann::json ShopSnapshot();

}  // namespace Vantor
