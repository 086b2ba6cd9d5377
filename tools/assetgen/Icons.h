#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

constexpr int kIconSize = 128;

struct Icon {
    std::string name;  // file name under Sprites/, without .png
    std::function<Canvas()> draw;
};

// gem, key, sound_on, sound_off, hand, lock, chest.
const std::vector<Icon>& Icons();

}  // namespace assetgen
