/*
 * Reduces a folder to one short text by feeding a running 64-bit hash, file by file, with the
 * relative name, the size and then the bytes. The files are first listed completely and sorted,
 * then read, so the result depends on the content of the folder and not on where it lies.
 */
#include "runner/AssetDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace runner {

namespace {

// FNV-1a, 64 bits.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Add(const char* data, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            // The cast keeps bytes above 0x7f from being sign-extended, which would flip the upper
            // bits of h as well.
            h ^= static_cast<unsigned char>(data[i]);
            h *= 1099511628211ull;
        }
    }
    void Add(const std::string& s) { Add(s.data(), s.size() + 1); }  // with the terminator: "ab"+"c" != "a"+"bc"
};

}  // namespace

std::string AssetDigest(const std::filesystem::path& assetsDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(assetsDir, ec)) throw std::invalid_argument(assetsDir.string() + ": no asset folder there");
    std::vector<std::pair<std::string, fs::path>> files;
    for (auto it = fs::recursive_directory_iterator(assetsDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.emplace_back(fs::relative(it->path(), assetsDir, ec).generic_string(), it->path());
    if (ec) throw std::invalid_argument(assetsDir.string() + ": cannot be listed: " + ec.message());
    // Directory iteration has no promised order; without the sort the same folder could give two
    // digests.
    std::sort(files.begin(), files.end());
    Fnv fnv;
    std::vector<char> buffer(1 << 16);
    for (auto& [name, path] : files) {
        fnv.Add(name);
        fnv.Add(std::to_string(fs::file_size(path, ec)));
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::invalid_argument(path.string() + ": cannot be read");
        // The last read fails at end of file but gcount still holds its tail: 70000 bytes come as
        // 65536, then 4464.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            fnv.Add(buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(fnv.h));
    return text;
}

}  // namespace runner
