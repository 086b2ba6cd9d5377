#pragma once
#include <filesystem>
#include <string>

namespace runner {

// A fingerprint of everything under the asset folder (names and contents), so a replay can tell
// whether it is played with the assets it was recorded with. Not a security hash: it spots
// edits, it does not resist forgery. Throws std::invalid_argument when the folder cannot be read.
std::string AssetDigest(const std::filesystem::path& assetsDir);

}  // namespace runner
