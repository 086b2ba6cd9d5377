#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vec3 position{};   // world
    Vec3 velocity{};   // world units per second
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;  // world units (radius)
    Color color{1, 1, 1, 1};
};

// Light particles in world space. Whoever emits steps them (or sets `simulate`); the
// renderer draws each as a soft glow, fading out with age.
class ParticleSystem : public Component {
public:
    std::vector<Particle> particles;
    bool additive = true;
    bool simulate = true;  // the component moves and ages its particles itself each frame
    Vec3 gravity{};
    float drag = 0.0f;

    void Update() override;
    bool Empty() const { return particles.empty(); }
};

// A text floating in the world (rewards over a guard).
class WorldText : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float sizePx = 30.0f;
};

}  // namespace engine
