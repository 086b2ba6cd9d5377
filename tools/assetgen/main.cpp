// assetgen <assets folder>: writes Sprites/<icon>.png and Sounds/<clip>.wav.
#include <filesystem>
#include <iostream>
#include <vector>

#include "Icons.h"
#include "SkinIcons.h"
#include "Sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen <assets folder>\n";
        // Exit code 2 means wrong usage; 1, at the end, means that some file could not be written.
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::error_code ec;
    // ec is not checked: if a folder cannot be made, the writes into it fail below and are counted
    // there.
    std::filesystem::create_directories(root / "Sprites", ec);
    std::filesystem::create_directories(root / "Sounds", ec);
    int failures = 0;
    // A copy, because the shared list is const and the skins are appended here.
    std::vector<assetgen::Icon> icons = assetgen::Icons();
    const auto& skins = assetgen::SkinIcons();
    icons.insert(icons.end(), skins.begin(), skins.end());
    for (const auto& icon : icons) {
        auto path = (root / "Sprites" / (icon.name + ".png")).string();
        bool ok = icon.draw().SavePng(path);
        std::cout << (ok ? "wrote " : "FAILED ") << path << "\n";
        // A failure is counted and the loop carries on, so one bad file does not hold back the
        // rest.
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
