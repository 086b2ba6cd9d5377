#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// Turns touches into the Vantor's walks and pursuits.
class VantorInput : public engine::Component {};

}  // namespace Vantor
