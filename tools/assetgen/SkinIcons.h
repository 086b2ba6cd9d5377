#pragma once
#include <vector>

#include "Icons.h"

namespace assetgen {

// One portrait per character skin, in the colours of the skin's model: skin_<name>.
const std::vector<Icon>& SkinIcons();

}  // namespace assetgen
