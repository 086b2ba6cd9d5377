#include "runner/LogFile.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace runner {

LogFile::LogFile(const std::filesystem::path& file) {
    if (file.empty()) return;
    out.open(file, std::ios::trunc);
    if (!out) throw std::invalid_argument("--log: cannot write " + file.string());
    sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
        out << engine::SeverityName(e.severity) << '\t' << e.text << '\n';
        // Guards log every frame they see something; flushing each such line would dominate a
        // long run, so those wait for the end of the frame. Problems go out at once.
        if (e.severity != engine::Severity::Info)
            out.flush();
        else
            pending = true;
    });
}

LogFile::~LogFile() {
    if (sink) engine::Log::RemoveSink(sink);
}

void LogFile::Flush() {
    if (!pending) return;
    out.flush();
    pending = false;
}

}  // namespace runner
