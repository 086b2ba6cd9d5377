#pragma once
#include <filesystem>
#include <ostream>

namespace levelcheck {

// Loads the settings and every level of the list under `assets`, builds each level's mesh as
// the game does, and writes one line per finding to `out`: spawn points and hostage spots that
// the level run could not put on the mesh (nothing within 1.0), a Vantor start off the mesh,
// a missing "Enemies", a mesh that cannot be built, a level file that cannot be read.
// Returns the number of findings.
int CheckLevels(const std::filesystem::path& assets, std::ostream& out);

}  // namespace levelcheck
