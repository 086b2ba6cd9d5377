#pragma once
#include <filesystem>
#include <ostream>

namespace levelcheck {

// Loads the settings and every level of the list under `assets`, builds each level's mesh as
// the game does, and writes one line per finding to `out`: spawn points and hostage spots that
// the level run could not put on the mesh (nothing within 1.0), a Vantor start off the mesh,
// spots and floor (where the key may land) that the Vantor cannot walk to from its start, a
// guard that sees the start, a shielded guard with no room behind it, two walls so close that
// the gap between them looks passable but is not, a moved start marker, a
// missing "Enemies" or "Walls/Around", a mesh that cannot be built, a level that cannot be read.
// A clean level gets one "ok" line. Returns the number of findings.
int CheckLevels(const std::filesystem::path& assets, std::ostream& out);

}  // namespace levelcheck
