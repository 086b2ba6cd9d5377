#include "engine/core/Log.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace engine {

namespace {
struct SinkSlot {
    int id;
    Log::Sink sink;
};
// A deque, so that a sink added while a line is being written moves none of the others.
std::deque<SinkSlot>& sinks() {
    static std::deque<SinkSlot> s;
    return s;
}
int nextSinkId = 1;
int writing = 0;           // Write calls under way (a sink may write too)
bool removedWhileWriting = false;
bool clearedWhileWriting = false;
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

LogWindow& Log::entries() {
    static LogWindow e(kKeptEntries);
    return e;
}

// A bounded window, dropped one at a time, so a chatty frame never pays for a big erase; the
// dropped line's slot and text buffer take the new one.
void Log::Write(Severity s, const std::string& text) {
    LogEntry& entry = entries().Push(s);
    entry.text.assign(text);
    Deliver(entry);
}

void Log::Write(Severity s, std::initializer_list<std::string_view> parts) {
    LogEntry& entry = entries().Push(s);
    for (std::string_view part : parts) entry.text.append(part);
    Deliver(entry);
}

void Log::Deliver(const LogEntry& entry) {
    auto& kept = entries();
    // The sinks that were there when the line came, minus any removed meanwhile; no copy of
    // the list (a line is written for every guard that sees something, every frame).
    auto& all = sinks();
    ++writing;
    const size_t count = all.size();
    for (size_t i = 0; i < count; ++i)
        if (all[i].sink) all[i].sink(entry);
    if (--writing > 0) return;
    if (removedWhileWriting) {
        removedWhileWriting = false;
        std::erase_if(all, [](const SinkSlot& x) { return !x.sink; });
    }
    if (clearedWhileWriting) {
        clearedWhileWriting = false;
        kept.clear();
    }
}

// The sinks get the kept entry itself: it must outlive them.
void Log::Clear() {
    if (writing > 0)
        clearedWhileWriting = true;
    else
        entries().clear();
}

int Log::AddSink(Sink sink) {
    sinks().push_back({nextSinkId, std::move(sink)});
    return nextSinkId++;
}

void Log::RemoveSink(int id) {
    auto& s = sinks();
    if (writing > 0) {
        // Emptied now, dropped once the line is written: the loop above still walks the list.
        for (auto& slot : s)
            if (slot.id == id) slot.sink = nullptr;
        removedWhileWriting = true;
        return;
    }
    std::erase_if(s, [id](const SinkSlot& x) { return x.id == id; });
}

bool Log::Contains(const std::string& text) { return Count(text) > 0; }

int Log::Count(const std::string& text) {
    int n = 0;
    for (auto& e : entries())
        if (e.text == text) ++n;
    return n;
}

}  // namespace engine
