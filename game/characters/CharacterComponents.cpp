#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "game/characters/AgentMoving.h"
#include "game/characters/KeyController.h"
#include "game/characters/VantorController.h"
#include "game/characters/VantorInput.h"
#include "game/flow/ComponentTypes.h"

namespace Vantor {

using engine::ComponentRegistry;
using engine::DataReader;

void RegisterCharacterComponents() {
    ComponentRegistry::Register("VantorController", [](const DataReader& r) {
        auto v = std::make_unique<VantorController>();
        DataReader s = r.Object("settings");
        v->settings.DefaultSpeed = s.Float("DefaultSpeed");
        v->settings.TotalHP = s.Float("TotalHP");
        v->settings.KillRadius = s.Float("KillRadius");
        v->settings.ShootSfx = s.String("ShootSfx", "");
        if (v->settings.TotalHP <= 0) s.Fail("TotalHP", "must be above 0");
        return v;
    });
    ComponentRegistry::Register("VantorInput", [](const DataReader&) { return std::make_unique<VantorInput>(); });
    ComponentRegistry::Register("KeyController", [](const DataReader&) { return std::make_unique<KeyController>(); });
    ComponentRegistry::Register("AgentMoving", [](const DataReader& r) {
        auto m = std::make_unique<AgentMoving>();
        m->rotateSpeed = r.Float("rotateSpeed", m->rotateSpeed);
        return m;
    });
}

}  // namespace Vantor
