#pragma once
#include <filesystem>
#include <fstream>

namespace runner {

// --log FILE: every log line of the run, "severity<TAB>text". Warnings and errors reach the
// disk at once; other lines wait at most until the end of their frame (Flush), so a crash or a
// kill loses no more than the frame it hit. Nothing is written without a file.
class LogFile {
public:
    // Throws std::invalid_argument when the file cannot be written.
    explicit LogFile(const std::filesystem::path& file);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Writes out what the frame logged.
    void Flush();

private:
    std::ofstream out;
    int sink = 0;
    bool pending = false;
};

}  // namespace runner
