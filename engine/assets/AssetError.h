#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A settings file that cannot be used. what() reads "<file>: <field>: <problem>", where the field
// is a path into the document such as "Levels.Levels[2].DifficultyCoeficient"; for a file that
// does not parse it reads "<file>: line L, column C: <parser message>".
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, std::string problem);
    static AssetError Parse(std::string file, int line, int column, const std::string& message);
    // The same error with a note after the problem, e.g. which map refers to the file.
    AssetError Noted(const std::string& note) const;

    const std::string& File() const noexcept { return file; }
    const std::string& Field() const noexcept { return field; }
    const std::string& Problem() const noexcept { return problem; }
    // Position of a parse error, 1-based; 0 when the error is not about parsing.
    int Line() const noexcept { return line; }
    int Column() const noexcept { return column; }

private:
    std::string file;
    std::string field;
    std::string problem;
    int line = 0;
    int column = 0;
};

}  // namespace engine
