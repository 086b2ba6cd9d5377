#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}

namespace Vantor {

// Throws copies of an object out around the effect, then pulls each back in until it is
// swallowed.
class KillReward : public engine::Component {
public:
    enum class Mode { Random = 0, Circular = 1 };

    Mode mode = Mode::Random;
    std::string objTemplate = "Templates/Effects/RewardGem";
    int count = 6;
    engine::Vec2 minMaxDistance{1.0f, 2.0f};
    float moveOutTime = 0.4f;
    float moveBackSpeed = 8.0f;
    // Thrown objects on their way back, in the order their throws ended.
    std::vector<engine::Ref<engine::Node>> objs;

    void Play();
    void OnDestroy() override;
    // The end of one throw.
    void OnObjectThrown(engine::Node* obj);

    // The ground offset of throw i of `count` (distance not applied): a random point in the
    // unit disc, or forward turned by i * 360 / count degrees.
    static engine::Vec2 ThrowDirection(Mode mode, int i, int count);

private:
    engine::Routine PullBack(engine::Ref<engine::Node> obj);
};

}  // namespace Vantor
