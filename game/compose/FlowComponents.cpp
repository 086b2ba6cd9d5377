/*
 * Registers Level under its name, with a factory that ignores the record and returns a
 * default-constructed component.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"

namespace Vantor {

void RegisterFlowComponents() {
    engine::ComponentRegistry::Register("Level", [](const engine::DataReader&) { return std::make_unique<Level>(); });
}

}  // namespace Vantor
