#pragma once
#include <filesystem>
#include <ostream>

namespace levelcheck {

struct Options {
    // When set, each level is also drawn to DIR/N.png as the game places it.
    std::filesystem::path previewDir;
};

// Loads the settings and every level of the list under `assets`, builds each level's mesh as
// the game does, and writes one line per finding to `out`: every part of a map the game would
// refuse (the whole map is read, so all of them), spawn points and hostage spots that the level
// run could not put on the mesh (nothing within 1.0), a Vantor start off the mesh, spots and
// floor (where the key may land) that the Vantor cannot walk to from its start, a guard that
// sees the start or will on its first turn or look round, a standing guard facing a wall, a
// shielded guard with no room behind it, two spots on one place, hostage spots the hostage rule
// leaves empty or a level it gives hostages without spots, two walls so close that the gap
// between them looks passable but is not, a moved start marker, a missing "Enemies" or
// "Walls/Around", a mesh that cannot be built. A clean level gets one "ok" line saying what it
// holds and gets. Returns the number of findings.
int CheckLevels(const std::filesystem::path& assets, std::ostream& out, const Options& options = {});

}  // namespace levelcheck
