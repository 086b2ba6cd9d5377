#pragma once

namespace engine {

// Additive is for light: glows and sparks brighten what is under them.
enum class BlendMode { Alpha, Additive };

}  // namespace engine
