#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// A guard's bullet in flight.
class Bullet : public engine::Component {};

}  // namespace Vantor
