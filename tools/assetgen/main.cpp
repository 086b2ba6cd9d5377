// assetgen <assets folder>: writes Sprites/<icon>.png and Sounds/<clip>.wav.
// assetgen --app-icons <folder>: writes the home-screen icons of the browser build.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "Icons.h"
#include "SkinIcons.h"
#include "Sounds.h"

namespace {

// Draws the icon anew for each size instead of scaling one picture. A failed save is reported and
// counted, the other size is still tried, and the exit code becomes 1.
int WriteAppIcons(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    for (int size : {192, 512}) {
        auto path = (folder / ("icon-" + std::to_string(size) + ".png")).string();
        bool ok = assetgen::AppIcon(size).SavePng(path);
        std::cout << (ok ? "wrote " : "FAILED ") << path << "\n";
        failures += !ok;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the argument count below, which would reject this three-argument form.
    if (argc == 3 && std::string(argv[1]) == "--app-icons") return WriteAppIcons(argv[2]);
    if (argc != 2) {
        std::cerr << "usage: assetgen <assets folder> | assetgen --app-icons <folder>\n";
        // 2 means wrong usage, while 1 means that at least one file could not be written.
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::error_code ec;
    // With an error_code these calls report through ec instead of throwing, and an existing folder
    // is no error.
    std::filesystem::create_directories(root / "Sprites", ec);
    std::filesystem::create_directories(root / "Sounds", ec);
    int failures = 0;
    // A copy, because Icons() returns a shared constant list and the skins are appended here.
    std::vector<assetgen::Icon> icons = assetgen::Icons();
    const auto& skins = assetgen::SkinIcons();
    icons.insert(icons.end(), skins.begin(), skins.end());
    for (const auto& icon : icons) {
        auto path = (root / "Sprites" / (icon.name + ".png")).string();
        // Each canvas lives only for this statement, so one picture is in memory at a time.
        bool ok = icon.draw().SavePng(path);
        std::cout << (ok ? "wrote " : "FAILED ") << path << "\n";
        failures += !ok;
    }
    for (const auto& sound : assetgen::Sounds()) {
        auto path = (root / "Sounds" / (sound.name + ".wav")).string();
        bool ok = assetgen::WriteWav(path, sound.synth());
        std::cout << (ok ? "wrote " : "FAILED ") << path << "\n";
        failures += !ok;
    }
    return failures == 0 ? 0 : 1;
}
