#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
struct SinkSlot {
    int id;
    Log::Sink sink;
};
std::vector<SinkSlot>& sinks() {
    static std::vector<SinkSlot> s;
    return s;
}
int nextSinkId = 1;
constexpr size_t kKeptEntries = 100000;
}  // namespace

const char* SeverityName(Severity s) {
    switch (s) {
        case Severity::Info: return "info";
        case Severity::Warning: return "warning";
        case Severity::Error: return "error";
    }
    return "info";
}

std::deque<LogEntry>& Log::entries() {
    static std::deque<LogEntry> e;
    return e;
}

void Log::Write(Severity s, const std::string& text) {
    LogEntry entry{s, text};
    auto& kept = entries();
    // A bounded window, dropped one at a time, so a chatty frame never pays for a big erase.
    if (kept.size() >= kKeptEntries) kept.pop_front();
    kept.push_back(entry);
    auto snapshot = sinks();
    for (auto& slot : snapshot) slot.sink(entry);
}

int Log::AddSink(Sink sink) {
    sinks().push_back({nextSinkId, std::move(sink)});
    return nextSinkId++;
}

void Log::RemoveSink(int id) {
    auto& s = sinks();
    s.erase(std::remove_if(s.begin(), s.end(), [id](const SinkSlot& x) { return x.id == id; }), s.end());
}

bool Log::Contains(const std::string& text) { return Count(text) > 0; }

int Log::Count(const std::string& text) {
    int n = 0;
    for (auto& e : entries())
        if (e.text == text) ++n;
    return n;
}

}  // namespace engine
