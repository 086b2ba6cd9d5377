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
    // A component type with no fields: its data may hold nothing but "type".
    template <class T>
    static void RegisterPlain(const std::string& type) {
        Register(type, [](const DataReader& r) {
            CheckOnlyType(r);
            return std::make_unique<T>();
        });
    }

private:
    static void CheckOnlyType(const DataReader& r);
    static std::map<std::string, Factory>& factories();
};

}  // namespace engine
