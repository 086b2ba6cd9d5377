/*
 * Keeps a table from type name to factory and runs the matching factory on a component's data.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/assets/DataReader.h"

namespace engine {

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::factories() {
    // Built on first use, so Register works even during static initialisation.
    static std::map<std::string, Factory> f;
    return f;
}

void ComponentRegistry::Register(const std::string& type, Factory factory) { factories()[type] = std::move(factory); }

void ComponentRegistry::CheckOnlyType(const DataReader& r) { r.CheckKnownKeys({"type"}); }

bool ComponentRegistry::Has(const std::string& type) { return factories().count(type) > 0; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type, const DataReader& data) {
    auto it = factories().find(type);
    // Fail throws, so the end iterator is never dereferenced below.
    if (it == factories().end()) data.Fail("type", "unknown component type \"" + type + "\"");
    return it->second(data);
}

}  // namespace engine
