// Level scenes and templates: both are trees of named nodes with components, built by the
// node builder; the input is tried as a level and as a template.
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/compose/ComponentTypes.h"
#include "game/model/settings/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static engine::World world;
    static engine::AssetDatabase shipped(fuzz::Assets());
    static bool ready = [] {
        engine::AssetDatabase::SetCurrent(&shipped);
        Vantor::RegisterAllComponents();
        return Vantor::GameSettings::Instance() != nullptr;
    }();
    (void)ready;
    fuzz::Write(fuzz::Assets() / "Levels" / "Fuzz.json", data, size);
    fuzz::Write(fuzz::Assets() / "Templates" / "Fuzz.json", data, size);
    engine::AssetDatabase db(fuzz::Assets());
    engine::AssetDatabase::SetCurrent(&db);
    try {
        auto level = db.Read("Levels/Fuzz", "");
        if (level.String("type") == "Scene")
            for (const auto& root : level.Array("roots")) engine::NodeBuilder::Build(root);
    } catch (const engine::AssetError&) {
    }
    try {
        engine::NodeBuilder::FromTemplate("Templates/Fuzz");
    } catch (const engine::AssetError&) {
    }
    engine::AssetDatabase::SetCurrent(&shipped);
    return 0;
}
