#pragma once
#include "Canvas.h"

namespace assetgen {

// The game's own icon for a phone's home screen: the Vantor in the dark, a guard's sight cone
// sweeping past. Drawn edge to edge so the launcher may mask it to any shape; everything that
// matters stays inside the middle 80%.
Canvas AppIcon(int size);

}  // namespace assetgen
