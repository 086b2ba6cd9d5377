#pragma once
#include <string>

#include "engine/core/Node.h"

namespace Vantor {

struct Extensions {
    // Depth first below t: children in order, each compared by name, then searched below.
    static engine::Node* FindDeep(const engine::Node* t, const std::string& name) { return t ? t->FindDeep(name) : nullptr; }
};

}  // namespace Vantor
