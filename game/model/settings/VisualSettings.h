/*
 * Holds the ambient light colour, white until ReadGameSettings replaces it.
 */
#pragma once
#include "engine/core/Math.h"

namespace Vantor {

struct VisualSettings {
    engine::Color AmbientLightColor{1, 1, 1, 1};
};

}  // namespace Vantor
