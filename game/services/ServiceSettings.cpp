/*
 * Reads the service settings from their asset on first use and keeps them until Reset. Every field
 * is checked while it is read, and the result is stored only once the whole file has passed, so a
 * failed load leaves nothing behind and the next Instance call reads again. Sink names are checked
 * here but turned into objects separately, by MakeSink.
 */
#include "game/services/ServiceSettings.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataReader.h"
#include "game/services/EngineAnTracker.h"
#include "game/services/GAAnTracker.h"

namespace Vantor {

namespace {

std::unique_ptr<ServiceSettings> settings;
constexpr const char* kPath = "Settings/Services";

ServiceSettings Read() {
    ServiceSettings s;
    auto* assets = engine::AssetDatabase::Current();
    if (!assets || !assets->Exists(kPath)) return s;
    // The file holds the ad network's app key: no error may quote it.
    const nlohmann::json& j = assets->LoadSecret(kPath);
    engine::DataReader r(j, assets->FileFor(kPath).string(), "");
    // Must come before the first field is read, since any of the reads below may raise an error.
    r.HideValues();
    if (r.String("type") != "ServiceSettings") r.Fail("type", "must be \"ServiceSettings\"");
    r.CheckKnownKeys({"type", "ironSourceAppId", "useBanner", "trackers", "simulatedAds"});
    s.ironSourceAppId = r.String("ironSourceAppId", "");
    s.useBanner = r.Bool("useBanner", true);
    s.trackers = r.Has("trackers") ? r.StringArray("trackers") : std::vector<std::string>{};
    const auto& known = ServiceSettings::SinkNames();
    for (const std::string& t : s.trackers)
        if (std::find(known.begin(), known.end(), t) == known.end())
            r.Fail("trackers", "unknown sink \"" + t + "\" (GAAnTracker or EngineAnTracker)");
    if (r.Has("simulatedAds")) {
        engine::DataReader ads = r.Object("simulatedAds");
        ads.CheckKnownKeys({"loadDelay", "videoLength"});
        s.adLoadDelay = ads.Float("loadDelay", s.adLoadDelay);
        s.videoLength = ads.Float("videoLength", s.videoLength);
        // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false, which
        // makes the condition true.
        if (!(s.adLoadDelay >= 0)) ads.Fail("loadDelay", "must be at least 0");
        if (!(s.videoLength > 0)) ads.Fail("videoLength", "must be above 0");
    }
    return s;
}

}  // namespace

const ServiceSettings& ServiceSettings::Instance() {
    if (!settings) settings = std::make_unique<ServiceSettings>(Read());
    return *settings;
}

// References handed out by Instance dangle after this.
void ServiceSettings::Reset() { settings.reset(); }

const std::vector<std::string>& ServiceSettings::SinkNames() {
    static const std::vector<std::string> names{"GAAnTracker", "EngineAnTracker"};
    return names;
}

// Keep in step with SinkNames: a name listed there but not handled here would pass the check in
// Read and yield null.
std::unique_ptr<AnTrackerImplementation> ServiceSettings::MakeSink(const std::string& name) {
    if (name == "GAAnTracker") return std::make_unique<GAAnTracker>();
    if (name == "EngineAnTracker") return std::make_unique<EngineAnTracker>();
    return nullptr;
}

}  // namespace Vantor
