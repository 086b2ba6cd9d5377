#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// Marks the key pick-up (tag "Key").
class KeyController : public engine::Component {};

}  // namespace Vantor
