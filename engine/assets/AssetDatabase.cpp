#include "engine/assets/AssetDatabase.h"

#include "engine/assets/ParsedFiles.h"

#include "engine/core/BoundedRead.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

AssetDatabase* current = nullptr;

// Reads "parse error at line L, column C: <message>" by hand: the message quotes the bytes the
// parser stopped at, which can be kilobytes, and a regular expression recurses once per byte.
// A file that holds a secret keeps only the parser's words up to the first quote of its text:
// "syntax error while parsing object" of "syntax error while parsing object - invalid literal;
// last read: '"KEY" x'".
std::string withoutText(const std::string& message) {
    return message.substr(0, std::min(message.find(" - "), message.find(';')));
}

AssetError parseError(const std::string& file, const json::parse_error& e, bool secret) {
    const std::string text = PrintableText(e.what());  // raw bytes the parser quotes back
    auto number = [&](size_t& at) {
        size_t end = at;
        while (end < text.size() && end - at < 9 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        int n = end > at ? std::stoi(text.substr(at, end - at)) : -1;
        at = end;
        return n;
    };
    const std::string head = "parse error at line ", mid = ", column ", tail = ": ";
    if (size_t at = text.find(head); at != std::string::npos) {
        at += head.size();
        int line = number(at);
        if (line >= 0 && text.compare(at, mid.size(), mid) == 0) {
            at += mid.size();
            int column = number(at);
            if (column >= 0 && text.compare(at, tail.size(), tail) == 0)
            {
                const std::string message = text.substr(at + tail.size());
                return AssetError::Parse(file, line, column, secret ? withoutText(message) : message);
            }
        }
    }
    auto close = text.find("] ");
    const std::string message = close == std::string::npos ? text : text.substr(close + 2);
    return AssetError::Parse(file, 0, 0, secret ? withoutText(message) : message);
}

// A number too large for a double: the parser names the token but not where it stood, so the
// token is looked up in the text for the line and column.
AssetError overflowError(const std::string& file, const std::string& text, const json::exception& e, bool secret) {
    std::string message = e.what();
    if (auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
    message = PrintableText(message);
    size_t open = message.find('\''), end = message.rfind('\'');
    size_t at = open != std::string::npos && end > open ? text.find(message.substr(open + 1, end - open - 1)) : std::string::npos;
    if (at == std::string::npos) return AssetError::Parse(file, 0, 0, secret ? "number overflow" : message);
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    size_t lineStart = text.rfind('\n', at);
    int column = static_cast<int>(at - (lineStart == std::string::npos ? 0 : lineStart + 1)) + 1;
    return AssetError::Parse(file, line, column, secret ? "number overflow" : message);
}

void checkResourcePath(const std::string& resourcePath) {
    auto refuse = [&](const std::string& why) { throw AssetError(resourcePath, "", why); };
    if (resourcePath.empty()) refuse("empty resource path");
    if (resourcePath.find('\\') != std::string::npos) refuse("resource paths separate folders with '/'");
    if (resourcePath.find('\0') != std::string::npos) refuse("resource path holds a NUL character");
    const fs::path p(resourcePath);
    if (p.has_root_path() || (resourcePath.size() > 1 && resourcePath[1] == ':'))
        refuse("resource paths are relative to the asset root");
    for (const auto& part : p)
        if (part == "..") refuse("resource path leaves the asset root");
}

}  // namespace

AssetDatabase::AssetDatabase(fs::path root) : root(std::move(root)) {}

AssetDatabase::~AssetDatabase() {
    // Another database may have become current since; it must stay registered.
    if (current == this) current = nullptr;
}

AssetDatabase* AssetDatabase::Current() { return current; }

void AssetDatabase::SetCurrent(AssetDatabase* database) { current = database; }

fs::path AssetDatabase::FileFor(const std::string& resourcePath, const std::string& extension) const {
    checkResourcePath(resourcePath);
    // Appending the extension keeps dots in the name: "Map.v2" becomes "Map.v2.json". Normalising
    // makes "A/./B" and "A/B" share one cache entry.
    return (root / (resourcePath + extension)).lexically_normal();
}

bool AssetDatabase::Exists(const std::string& resourcePath, const std::string& extension) const {
    // Anything there counts: a FIFO or a link to a device in a file's place is refused by the read,
    // with a message, instead of passing for a missing file.
    std::error_code ec;
    return fs::status(FileFor(resourcePath, extension), ec).type() != fs::file_type::not_found;
}

const json& AssetDatabase::Load(const std::string& resourcePath, const std::string& extension) {
    return load(resourcePath, extension, false);
}

const json& AssetDatabase::LoadSecret(const std::string& resourcePath) { return load(resourcePath, ".json", true); }

const json& AssetDatabase::load(const std::string& resourcePath, const std::string& extension, bool secret) {
    const fs::path file = FileFor(resourcePath, extension);
    const std::string key = file.generic_string();
    if (auto it = cache.find(key); it != cache.end()) return *it->second;
    return *cache.emplace(key, parseFile(file, secret)).first->second;
}

DataReader AssetDatabase::Read(const std::string& resourcePath, const std::string& rootName) {
    const json& doc = Load(resourcePath);
    return DataReader(doc, FileFor(resourcePath).generic_string(), rootName);
}

std::shared_ptr<const json> AssetDatabase::parseFile(const fs::path& file, bool secret) const {
    const std::string name = file.generic_string();
    const BoundedRead read = ReadFileBounded(file, kMaxFileBytes, "a data file");
    if (!read.Ok()) throw AssetError(name, "", read.problem);
    const std::string& text = read.text;
    // A secret's document lives no longer than its database.
    if (!secret)
        if (auto kept = ParsedFiles::Shared().Find(name, text)) return kept;
    try {
        // Comments are allowed so designers can annotate their tuning.
        auto document = std::make_shared<const json>(json::parse(text, nullptr, true, true));
        if (!secret) ParsedFiles::Shared().Keep(name, text, document);
        return document;
    } catch (const json::parse_error& e) {
        throw parseError(name, e, secret);
    } catch (const json::exception& e) {
        throw overflowError(name, text, e, secret);
    }
}

}  // namespace engine
