// The --log copy in-process, with a component type that logs texts a test chooses while the
// assets are checked at start-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runner/Options.h"
#include "runner/Runner.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/core/Log.h"
#include "RunnerSupport.h"

namespace {

using namespace runnertest;

// The component carries nothing; the logging is done by the factory that builds it, so reading the
// asset is enough and no scene has to run.
struct Probe : engine::Component {};

// The registry lives in this process, which is why the test calls RunHeadless directly: a
// separately started binary would not know the type. An unrecognised severity falls through to an
// info entry.
void RegisterProbe() {
    engine::ComponentRegistry::Register("LogProbe", [](const engine::DataReader& r) {
        std::string severity = r.String("severity");
        std::string text = r.String("text");
        if (severity == "warning")
            engine::Log::Warning(text);
        else if (severity == "error")
            engine::Log::Error(text);
        else
            engine::Log::Info(text);
        return std::make_unique<Probe>();
    });
}

TEST_F(RunnerTest, LogCopiesTheTextExactlyAfterSeverityAndTab) {
    RegisterProbe();
    fs::path assets = flowtest::CopyAssets(dir / "assets");
    // Each text guards one way of spoiling a copy: trimming the end, trimming the start, or
    // treating a tab inside the text as another separator.
    const std::string texts[] = {"two trailing spaces  ", "  leading, and a\ttab inside", "plain"};
    flowtest::PatchJson(assets / "Levels/0.tmj", [&](Json& j) {
        // One object whose class-typed properties are three probes.
        Json probe = {{"id", 900}, {"name", "Probe"}, {"point", true}, {"x", 0}, {"y", 0}, {"properties", Json::array()}};
        const char* severities[] = {"warning", "error", "info"};
        for (int i = 0; i < 3; ++i)
            probe["properties"].push_back({{"name", "probe" + std::to_string(i)},
                                           {"type", "class"},
                                           {"propertytype", "LogProbe"},
                                           {"value", {{"severity", severities[i]}, {"text", texts[i]}}}});
        // The layer is appended last, so the shipped layers keep their indexes. "propertytype"
        // holds the registered name that leads to the factory.
        j["layers"].push_back({{"type", "objectgroup"}, {"name", "Probe"}, {"objects", Json::array({probe})}});
    });
    runner::Options o;
    o.headless = true;
    o.seconds = 0.1;
    o.assetsDir = assets;
    o.dataDir = data;
    o.logFile = log;
    ASSERT_EQ(runner::RunHeadless(o), 0);
    // The level is only checked (no consent yet), so each probe logs once.
    const std::string raw = ReadText(log);
    // Searching the raw file with the closing newline included proves that the two trailing spaces
    // survive; a search for the text alone could not show where the entry ends.
    EXPECT_NE(raw.find("warning\ttwo trailing spaces  \n"), std::string::npos) << raw;
    EXPECT_NE(raw.find("error\t  leading, and a\ttab inside\n"), std::string::npos) << raw;
    EXPECT_NE(raw.find("info\tplain\n"), std::string::npos) << raw;
    EXPECT_EQ(LogCount("warning", texts[0]), 1);
}

}  // namespace
