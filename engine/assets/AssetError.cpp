/*
 * Builds the full error text once, when the error is made, and keeps its parts beside it so they
 * can be read separately or extended.
 */
#include "engine/assets/AssetError.h"

namespace engine {

namespace {
std::string compose(const std::string& file, const std::string& field, const std::string& problem) {
    std::string text = file;
    text += ": ";
    if (!field.empty()) {
        text += field;
        text += ": ";
    }
    text += problem;
    return text;
}
}  // namespace

// The base class is initialised first, so compose reads the parameters before they are moved into
// the fields.
AssetError::AssetError(std::string file, std::string field, std::string problem)
    : std::runtime_error(compose(file, field, problem)),
      file(std::move(file)),
      field(std::move(field)),
      problem(std::move(problem)) {}

AssetError AssetError::Parse(std::string file, int line, int column, const std::string& message) {
    std::string problem = message;
    if (line > 0) problem = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
    AssetError error(std::move(file), "", std::move(problem));
    error.line = line;
    error.column = column;
    return error;
}

// Does not go through Parse, because the problem of a parse error already begins with its line and
// column.
AssetError AssetError::Noted(const std::string& note) const {
    AssetError noted(file, field, problem + " " + note);
    noted.line = line;
    noted.column = column;
    return noted;
}

}  // namespace engine
