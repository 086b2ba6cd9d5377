#pragma once
// Reads an outbox back: one JSON object per line.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace servicestest {

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The event names and fields of the lines, without seq and time.
inline nlohmann::json Events(const std::filesystem::path& file) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& l : ReadLines(file)) out.push_back({l["event"], l["fields"]});
    return out;
}

}  // namespace servicestest
