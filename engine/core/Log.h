#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Severity { Info, Warning, Error };
const char* SeverityName(Severity s);

struct LogEntry {
    Severity severity;
    std::string text;
};

// The game's log. Entries go to every sink in order; the last entries are kept in memory
// so that tests and the state file can look at them.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    static void Info(const std::string& text) { Write(Severity::Info, text); }
    static void Warning(const std::string& text) { Write(Severity::Warning, text); }
    static void Error(const std::string& text) { Write(Severity::Error, text); }
    static void Write(Severity s, const std::string& text);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static const std::deque<LogEntry>& Entries() { return entries(); }
    static void Clear();
    static bool Contains(const std::string& text);
    static int Count(const std::string& text);

private:
    static std::deque<LogEntry>& entries();
};

}  // namespace engine
