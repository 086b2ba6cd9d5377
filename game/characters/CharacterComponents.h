#pragma once

namespace Vantor {

// Registers the component types of this folder that scene and template files may name.
void RegisterCharacterComponents();

}  // namespace Vantor
