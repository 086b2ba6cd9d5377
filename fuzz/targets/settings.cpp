// Settings files: the input takes the place of each settings file in turn, the others shipped.
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/settings/AppSettings.h"
#include "game/model/settings/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    for (const char* name : {"Settings/GameSettings.json", "Settings/Enemies/Guard.json",
                             "Settings/Enemies/ShieldGuard.json", "Settings/AppSettings.json", "Settings/Tiles.json"}) {
        const auto file = fuzz::Assets() / name;
        const std::string shipped = [&] {
            std::ifstream in(file, std::ios::binary);
            return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }();
        fuzz::Write(file, data, size);
        {
            engine::AssetDatabase db(fuzz::Assets());
            engine::AssetDatabase::SetCurrent(&db);
            Vantor::GameSettings::Reset();
            Vantor::AppSettings::Reset();
            Vantor::TilesSettings::Reset();
            try {
                Vantor::GameSettings::Instance();
                Vantor::AppSettings::Instance();
                Vantor::TilesSettings::GetInstance();
            } catch (const engine::AssetError&) {
            }
            Vantor::GameSettings::Reset();
            Vantor::AppSettings::Reset();
            Vantor::TilesSettings::Reset();
        }
        fuzz::Write(file, reinterpret_cast<const uint8_t*>(shipped.data()), shipped.size());
    }
    return 0;
}
