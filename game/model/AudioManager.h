#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// The sound switch of the game scene.
class AudioManager : public engine::Component {
public:
    static inline AudioManager* Instance = nullptr;
    void Start() override;
    void OnDestroy() override;
    void SetAudioOn(bool on);
    bool IsOn() const { return on; }

private:
    bool on = true;
};

}  // namespace Vantor
