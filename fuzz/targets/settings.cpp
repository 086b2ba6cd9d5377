// Settings files: the input is one settings document, read by the reader of the kind its "type"
// names (GameSettings when it names none), in place of that shipped file, the others as shipped.
// Only the one document and what its reader follows (a level's enemy settings) are read per input.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/settings/AppSettings.h"
#include "game/model/settings/GameSettings.h"
#include "game/services/ServiceSettings.h"

namespace {

struct Kind {
    const char* type;
    const char* file;
    std::function<void()> read;
};

const Kind kKinds[] = {
    {"AppSettings", "Settings/AppSettings.json", [] { Vantor::AppSettings::Instance(); }},
    {"TilesSettings", "Settings/Tiles.json", [] { Vantor::TilesSettings::GetInstance(); }},
    {"ServiceSettings", "Settings/Services.json", [] { Vantor::ServiceSettings::Instance(); }},
    {"EnemySettings", "Settings/Enemies/Guard.json", [] { Vantor::LoadEnemySettings("Settings/Enemies/Guard"); }},
    {"GameSettings", "Settings/GameSettings.json", [] { Vantor::GameSettings::Instance(); }},
};

const Kind& KindOf(std::string_view text) {
    for (const Kind& k : kKinds)
        if (text.find(k.type) != std::string_view::npos) return k;
    return kKinds[std::size(kKinds) - 1];
}

std::string Shipped(const Kind& k) {
    std::ifstream in(fuzz::Assets() / k.file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ResetAll() {
    Vantor::GameSettings::Reset();
    Vantor::AppSettings::Reset();
    Vantor::TilesSettings::Reset();
    Vantor::ServiceSettings::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const Kind& kind = KindOf(std::string_view(reinterpret_cast<const char*>(data), size));
    static const std::vector<std::string> shipped = [] {
        std::vector<std::string> all;
        for (const Kind& k : kKinds) all.push_back(Shipped(k));
        return all;
    }();
    const std::string& original = shipped[static_cast<size_t>(&kind - kKinds)];
    const auto file = fuzz::Assets() / kind.file;
    fuzz::Write(file, data, size);
    {
        engine::AssetDatabase db(fuzz::Assets());
        engine::AssetDatabase::SetCurrent(&db);
        ResetAll();
        try {
            kind.read();
        } catch (const engine::AssetError&) {
        }
        ResetAll();
    }
    fuzz::Write(file, reinterpret_cast<const uint8_t*>(original.data()), original.size());
    return 0;
}
