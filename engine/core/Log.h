#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogWindow.h"

namespace engine {

const char* SeverityName(Severity s);

// The game's log. Entries go to every sink in order; the last entries are kept in memory
// so that tests and the state file can look at them.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    static void Info(const std::string& text) { Write(Severity::Info, text); }
    static void Warning(const std::string& text) { Write(Severity::Warning, text); }
    static void Error(const std::string& text) { Write(Severity::Error, text); }
    static void Write(Severity s, const std::string& text);
    // A line made of parts, put together in the log's own entry: no string is built for it.
    static void Info(std::initializer_list<std::string_view> parts) { Write(Severity::Info, parts); }
    static void Write(Severity s, std::initializer_list<std::string_view> parts);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static const LogWindow& Entries() { return entries(); }
    static void Clear();
    static bool Contains(const std::string& text);
    static int Count(const std::string& text);

private:
    static LogWindow& entries();
    static void Deliver(const LogEntry& entry);
};

}  // namespace engine
