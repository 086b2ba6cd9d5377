#include "tests/app/damaged/Damage.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

namespace damaged {

namespace {

using Json = nlohmann::ordered_json;

// Applies `edit` to each value of the document, depth first.
void EachValue(Json& j, const std::function<void(Json&)>& edit) {
    if (j.is_object() || j.is_array())
        for (auto& child : j) EachValue(child, edit);
    edit(j);
}

// Parses the file (comments allowed, as the asset loader allows them), edits it and writes it back.
std::optional<std::string> EditJson(const std::string& bytes, bool lines, const std::function<void(Json&)>& edit) {
    auto one = [&](const std::string& text) -> std::optional<std::string> {
        Json j = Json::parse(text, nullptr, false, true);
        if (j.is_discarded()) return std::nullopt;
        Json before = j;
        EachValue(j, edit);
        if (j == before) return std::nullopt;
        return j.dump(lines ? -1 : 1);
    };
    if (!lines) return one(bytes);
    std::istringstream in(bytes);
    std::string line, out;
    bool changed = false;
    while (std::getline(in, line)) {
        auto edited = one(line);
        changed = changed || edited.has_value();
        out += (edited ? *edited : line) + "\n";
    }
    if (!changed) return std::nullopt;
    return out;
}

std::string Garbage(size_t size) {
    std::string out(std::max<size_t>(size, 64), '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : out) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return out;
}

std::optional<std::string> Truncated(const std::string& bytes, bool) {
    if (bytes.size() < 2) return std::nullopt;
    size_t cut = bytes.size() / 2;
    while (cut > 1 && (bytes[cut - 1] == '\n' || bytes[cut - 1] == ' ')) --cut;  // mid-line, mid-token
    return bytes.substr(0, cut);
}

std::optional<std::string> WrongTypes(const std::string& bytes, bool lines) {
    return EditJson(bytes, lines, [](Json& j) {
        if (j.is_number()) j = "x";
        else if (j.is_string()) j = 12345;
        else if (j.is_boolean()) j = Json::array({1});
    });
}

std::optional<std::string> MissingFields(const std::string& bytes, bool lines) {
    return EditJson(bytes, lines, [](Json& j) {
        if (j.is_object() && !j.empty()) j.erase(j.begin());
    });
}

std::optional<std::string> HugeNumbers(const std::string& bytes, bool lines) {
    return EditJson(bytes, lines, [](Json& j) {
        if (j.is_number_integer()) j = 2147483648000LL;
        else if (j.is_number_float()) j = 1e300;
    });
}

std::optional<std::string> NegativeNumbers(const std::string& bytes, bool lines) {
    return EditJson(bytes, lines, [](Json& j) {
        if (j.is_number_integer()) j = -std::llabs(j.get<long long>()) - 1;
        else if (j.is_number_float()) j = -std::abs(j.get<double>()) - 1.5;
    });
}

// Positions and sizes far past anything a float holds: they become infinities when read.
std::optional<std::string> HugeCoordinates(const std::string& bytes, bool lines) {
    return EditJson(bytes, lines, [](Json& j) {
        if (!j.is_array() || j.size() < 2 || j.size() > 4) return;
        for (auto& e : j)
            if (!e.is_number()) return;
        for (auto& e : j) e = 1e39;
    });
}

// Puts `token` in place of the first number that follows a colon.
std::optional<std::string> ReplaceFirstNumber(const std::string& bytes, const std::string& token) {
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == ':' ) {
            size_t v = bytes.find_first_not_of(" \t", i + 1);
            if (v != std::string::npos && (std::isdigit(static_cast<unsigned char>(bytes[v])) || bytes[v] == '-')) {
                size_t end = bytes.find_first_not_of("-+.eE0123456789", v);
                return bytes.substr(0, v) + token + bytes.substr(end == std::string::npos ? bytes.size() : end);
            }
        }
    return std::nullopt;
}

// What some writers put for a float that is not a number. JSON has no such token.
std::optional<std::string> NaNToken(const std::string& bytes, bool) { return ReplaceFirstNumber(bytes, "NaN"); }

// Valid JSON syntax, but no double holds it.
std::optional<std::string> NumberOverflow(const std::string& bytes, bool) { return ReplaceFirstNumber(bytes, "1e999"); }

// A string that never ends: parsers quote the whole token back in their message.
std::optional<std::string> UnendingString(const std::string& bytes, bool) {
    return bytes.substr(0, bytes.size() / 2) + "\"" + std::string(200000, 'x');
}

std::optional<std::string> DeeplyNested(const std::string&, bool) {
    constexpr size_t depth = 200000;
    return std::string(depth, '[') + std::string(depth, ']') + "\n";
}

// The file as it was with some 30 MB more: a long array where the file allows a member, else
// trailing white space after the document.
std::optional<std::string> TensOfMegabytes(const std::string& bytes, bool lines) {
    constexpr size_t size = 30u << 20;
    Json j = Json::parse(bytes, nullptr, false, true);
    if (lines || j.is_discarded() || !j.is_object()) return bytes + std::string(size, ' ');
    std::string chunk;
    for (int i = 0; i < 4096; ++i) chunk += "0,";
    std::string padding = "[";
    padding.reserve(size + chunk.size() + 2);
    while (padding.size() < size) padding += chunk;
    padding += "0]";
    std::string text = j.dump(1);
    return text.substr(0, text.size() - 1) + ",\"Padding\":" + padding + "}";
}

}  // namespace

const std::vector<DamageKind>& DamageKinds() {
    static const std::vector<DamageKind> kinds = {
        {"Empty", [](const std::string&, bool) { return std::optional<std::string>(""); }},
        {"Truncated", Truncated, true},
        {"Garbage", [](const std::string& b, bool) { return std::optional<std::string>(Garbage(b.size())); }, true},
        {"WrongTypes", WrongTypes, true},
        {"MissingFields", MissingFields},
        {"HugeNumbers", HugeNumbers},
        {"NegativeNumbers", NegativeNumbers},
        {"HugeCoordinates", HugeCoordinates},
        {"NaN", NaNToken, true},
        {"NumberOverflow", NumberOverflow, true},
        {"UnendingString", UnendingString, true},
        {"DeeplyNested", DeeplyNested, true, false, true},
        {"TensOfMegabytes", TensOfMegabytes, false, true, true},
    };
    return kinds;
}

}  // namespace damaged
