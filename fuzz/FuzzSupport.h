#pragma once
// Shared by the fuzz targets: a private scratch folder and a copy of the shipped assets in it,
// so a target can put its input where the game would read it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // Memory-backed where there is one: the profile's saves sync to disk on every input.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vantor_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// A copy of the shipped assets, made once per process.
inline const std::filesystem::path& Assets() {
    static const std::filesystem::path dir = [] {
        auto to = Scratch() / "assets";
        std::filesystem::copy(std::filesystem::path(VANTOR_SOURCE_DIR) / "assets", to,
                              std::filesystem::copy_options::recursive);
        return to;
    }();
    return dir;
}

inline void Write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
}

inline std::string Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Keeps the log from growing and from printing while the fuzzer runs millions of inputs.
void QuietLog();

}  // namespace fuzz
