/*
 * Reads typed fields out of a parsed JSON object and turns a missing field, wrong type or bad
 * range into an AssetError with the file and the field's path. The readers fetch a value through
 * require or requireArray, convert it with helpers such as toInt and toFloat, and report failures
 * through failAt. Nested objects become new readers through child, with a longer path and the same
 * hiding of values. A reader only points at its JSON node, so the document must outlive it.
 */
#include "engine/assets/DataReader.h"

#include <climits>
#include <cmath>

namespace engine {

using nlohmann::json;

namespace {

std::string kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

std::string expected(const char* what, const json& found) { return std::string("expected ") + what + ", found " + kindOf(found); }

std::string elementPath(const std::string& arrayPath, size_t i) { return arrayPath + "[" + std::to_string(i) + "]"; }

}  // namespace

DataReader::DataReader(const json& node, std::string file, std::string path)
    : node(&node), file(std::move(file)), path(std::move(path)) {
    // Uses this->path because the path parameter has already been moved from.
    if (!node.is_object()) failAt(this->path, expected("an object", node));
}

std::string DataReader::FieldPath(std::string_view key) const {
    if (path.empty()) return std::string(key);
    std::string out = path;
    out += '.';
    out += key;
    return out;
}

// Null counts as absent here, so the overloads with a default return it. The required ones go
// through require, which lets null pass, and then fail on its type: "expected a number, found
// null".
bool DataReader::Has(std::string_view key) const {
    auto it = node->find(key);
    return it != node->end() && !it->is_null();
}

void DataReader::failAt(const std::string& field, const std::string& problem) const {
    throw AssetError(file, field, problem);
}

void DataReader::Fail(std::string_view key, const std::string& problem) const { failAt(FieldPath(key), problem); }

void DataReader::Fail(const std::string& problem) const { failAt(path, problem); }

const json& DataReader::require(std::string_view key) const {
    auto it = node->find(key);
    if (it == node->end()) Fail(key, "missing required field");
    return *it;
}

const json& DataReader::requireArray(std::string_view key) const {
    const json& v = require(key);
    if (!v.is_array()) Fail(key, expected("an array", v));
    return v;
}

// A negative index means the field itself: under the path Map, key Size gives Map.Size, and index
// 2 gives Map.Size[2].
std::string DataReader::fieldAt(std::string_view key, long index) const {
    return index < 0 ? FieldPath(key) : elementPath(FieldPath(key), static_cast<size_t>(index));
}

int DataReader::toInt(const json& v, std::string_view key, long index) const {
    // Tested first because is_number_integer is also true for unsigned values. 3000000000 is
    // compared at 64 bits and refused before it could be narrowed to int.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) failAt(fieldAt(key, index), "integer out of range");
        return v.get<int>();
    }
    if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) failAt(fieldAt(key, index), "integer out of range");
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        // 3.0 is written by tools that only know doubles; 2.5 is a mistake.
        double d = v.get<double>();
        // 2.5 is refused here, while 1e10 is whole and goes on to the range test. That test must
        // come before the cast, which is undefined for a double outside the range of int.
        if (!std::isfinite(d) || d != std::trunc(d)) failAt(fieldAt(key, index), "expected an integer, found " + shown(v));
        if (d < INT_MIN || d > INT_MAX) failAt(fieldAt(key, index), "integer out of range");
        return static_cast<int>(d);
    }
    failAt(fieldAt(key, index), expected("an integer", v));
}

float DataReader::toFloat(const json& v, std::string_view key, long index) const {
    if (!v.is_number()) failAt(fieldAt(key, index), expected("a number", v));
    float f = static_cast<float>(v.get<double>());
    // Checked after narrowing, since a finite double can be too large for a float.
    if (!std::isfinite(f)) failAt(fieldAt(key, index), "number out of range");
    return f;
}

int DataReader::Int(std::string_view key) const { return toInt(require(key), key); }

// The default replaces only an absent or null field; a value of the wrong type still throws.
int DataReader::Int(std::string_view key, int def) const { return Has(key) ? Int(key) : def; }

float DataReader::Float(std::string_view key) const { return toFloat(require(key), key); }

float DataReader::Float(std::string_view key, float def) const { return Has(key) ? Float(key) : def; }

bool DataReader::Bool(std::string_view key) const {
    const json& v = require(key);
    if (!v.is_boolean()) Fail(key, expected("a boolean", v));
    return v.get<bool>();
}

bool DataReader::Bool(std::string_view key, bool def) const { return Has(key) ? Bool(key) : def; }

std::string DataReader::String(std::string_view key) const {
    const json& v = require(key);
    if (!v.is_string()) Fail(key, expected("a string", v));
    return v.get<std::string>();
}

std::string DataReader::String(std::string_view key, std::string def) const { return Has(key) ? String(key) : def; }

// out needs room for count floats. The length must match exactly, and a bad element is reported
// with its index.
void DataReader::floats(std::string_view key, size_t count, float* out) const {
    auto what = [count] { return "an array of " + std::to_string(count) + " numbers"; };
    const json& v = require(key);
    if (!v.is_array()) Fail(key, expected(what().c_str(), v));
    if (v.size() != count) Fail(key, "expected " + what() + ", found " + std::to_string(v.size()) + " elements");
    for (size_t i = 0; i < count; ++i) out[i] = toFloat(v[i], key, static_cast<long>(i));
}

Vec3 DataReader::Vector3(std::string_view key) const {
    float f[3];
    floats(key, 3, f);
    return {f[0], f[1], f[2]};
}

Vec3 DataReader::Vector3(std::string_view key, Vec3 def) const { return Has(key) ? Vector3(key) : def; }

Color DataReader::Colour(std::string_view key) const {
    float f[4];
    floats(key, 4, f);
    // Fetched again because floats gives back only numbers and shown needs the JSON value. For [0,
    // 0.5, 1.2, 1] the error names element 2.
    const json& v = require(key);
    for (size_t i = 0; i < 4; ++i)
        if (f[i] < 0.0f || f[i] > 1.0f)
            failAt(elementPath(FieldPath(key), i), "must be between 0 and 1, found " + shown(v[i]));
    return {f[0], f[1], f[2], f[3]};
}

Color DataReader::Colour(std::string_view key, Color def) const { return Has(key) ? Colour(key) : def; }

std::string DataReader::shown(const json& v) const { return hideValues ? kindOf(v) : v.dump(); }

// The constructor can throw before hideValues is copied, but its message gives only the kind of
// value, never the value itself.
DataReader DataReader::child(const json& child, std::string childPath) const {
    DataReader r(child, file, std::move(childPath));
    r.hideValues = hideValues;
    return r;
}

DataReader DataReader::Object(std::string_view key) const { return child(require(key), FieldPath(key)); }

// Each element must be an object: a number at index 1 of Levels fails as Levels[1]. An empty array
// gives an empty vector.
std::vector<DataReader> DataReader::Array(std::string_view key) const {
    const json& v = requireArray(key);
    std::vector<DataReader> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) out.push_back(child(v[i], elementPath(FieldPath(key), i)));
    return out;
}

std::vector<int> DataReader::IntArray(std::string_view key) const {
    const json& v = requireArray(key);
    std::vector<int> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) out.push_back(toInt(v[i], key, static_cast<long>(i)));
    return out;
}

std::vector<std::string> DataReader::StringArray(std::string_view key) const {
    const json& v = requireArray(key);
    std::vector<std::string> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) failAt(elementPath(FieldPath(key), i), expected("a string", v[i]));
        out.push_back(v[i].get<std::string>());
    }
    return out;
}

// Checks this object's own keys, not those of nested objects, and throws at the first one not
// listed, even if its value is null.
void DataReader::CheckKnownKeys(std::initializer_list<std::string_view> known) const {
    for (auto& [key, value] : node->items()) {
        bool listed = false;
        for (auto k : known) listed = listed || k == key;
        if (!listed) Fail(key, "unknown field");
    }
}

}  // namespace engine
