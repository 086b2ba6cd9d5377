#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class DataReader;

// Makes components from their data by type name, so scenes and templates can be files.
// Each factory reads its fields through the reader and throws AssetError on bad data.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>(const DataReader&)>;
    static void Register(const std::string& type, Factory factory);
    static bool Has(const std::string& type);
    static std::unique_ptr<Component> Create(const std::string& type, const DataReader& data);

private:
    static std::map<std::string, Factory>& factories();
};

}  // namespace engine
