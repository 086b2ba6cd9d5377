// Runs a fuzz target over files instead of under the fuzzer, for the ordinary builds: every
// argument is a file or a folder of files (searched recursively; missing folders are skipped).
// A crash, a sanitizer report or an escaped exception fails the run, as it would the fuzzer.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        fs::path p = argv[i];
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) files.push_back(p);
        if (!fs::is_directory(p, ec)) continue;
        for (auto& e : fs::recursive_directory_iterator(p))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.' && e.path().filename() != "README.md")
                files.push_back(e.path());
    }
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "replayed " << files.size() << " inputs\n";
    return 0;
}
