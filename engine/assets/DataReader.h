#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/core/Math.h"

namespace engine {

// Typed reads from one JSON object of a settings file. Every read names its place in the file,
// so a wrong value stops loading with e.g. "GameSettings.Levels.Levels[2].DifficultyCoeficient:
// expected a number, found a string". The reader only views the JSON; keep the document alive.
//
// Required forms throw on a missing field or a wrong type. Forms with a default return it when
// the field is absent or null, but still throw on a present value of the wrong type.
class DataReader {
public:
    DataReader(const nlohmann::json& node, std::string file, std::string path);

    const std::string& File() const { return file; }
    const std::string& Path() const { return path; }
    const nlohmann::json& Json() const { return *node; }
    // The field path of a member, e.g. "GameSettings.Visual" for key "Visual".
    std::string FieldPath(std::string_view key) const;

    // Present and not null.
    bool Has(std::string_view key) const;

    int Int(std::string_view key) const;
    int Int(std::string_view key, int def) const;
    float Float(std::string_view key) const;
    float Float(std::string_view key, float def) const;
    bool Bool(std::string_view key) const;
    bool Bool(std::string_view key, bool def) const;
    std::string String(std::string_view key) const;
    std::string String(std::string_view key, std::string def) const;
    Vec3 Vector3(std::string_view key) const;  // [x, y, z]
    Vec3 Vector3(std::string_view key, Vec3 def) const;
    Color Colour(std::string_view key) const;  // [r, g, b, a], each 0..1
    Color Colour(std::string_view key, Color def) const;

    DataReader Object(std::string_view key) const;
    // Each element must be an object; element paths read "key[i]".
    std::vector<DataReader> Array(std::string_view key) const;
    std::vector<int> IntArray(std::string_view key) const;
    std::vector<std::string> StringArray(std::string_view key) const;

    // For a document that holds a secret: its errors name fields and kinds of values, never a
    // value itself. Readers of its objects and arrays inherit this.
    void HideValues() { hideValues = true; }

    // Catches misspelt field names, which would otherwise silently fall back to defaults.
    void CheckKnownKeys(std::initializer_list<std::string_view> known) const;

    // For checks the caller makes itself: r.Fail("ReloadTime", "must be positive").
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
    // A problem with this object as a whole.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    const nlohmann::json& require(std::string_view key) const;
    const nlohmann::json& requireArray(std::string_view key) const;
    [[noreturn]] void failAt(const std::string& field, const std::string& problem) const;
    // The field is named by key, and index for an array element; its path is put together
    // only for an error message (templates are read again for every bullet fired).
    std::string fieldAt(std::string_view key, long index) const;
    int toInt(const nlohmann::json& v, std::string_view key, long index = -1) const;
    float toFloat(const nlohmann::json& v, std::string_view key, long index = -1) const;
    void floats(std::string_view key, size_t count, float* out) const;
    // The value as JSON for a message, or only its kind when values are hidden.
    std::string shown(const nlohmann::json& v) const;
    DataReader child(const nlohmann::json& node, std::string childPath) const;

    const nlohmann::json* node;
    std::string file;
    std::string path;
    bool hideValues = false;
};

}  // namespace engine
