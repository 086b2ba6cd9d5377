// levelcheck [--assets DIR] [--png DIR]: checks every level of the list in DIR (default: the
// project's assets/); --png also draws each level to DIR/N.png. Exit status 0 when nothing was
// found, 1 with findings, 2 when the settings cannot be read or the command line is wrong.
#include <iostream>
#include <string>

#include "engine/assets/AssetError.h"
#include "tools/levelcheck/LevelCheck.h"

int main(int argc, char** argv) {
    std::filesystem::path assets = std::filesystem::path(VANTOR_SOURCE_DIR) / "assets";
    levelcheck::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--png" && i + 1 < argc) {
            options.previewDir = argv[++i];
        } else {
            std::cerr << "usage: levelcheck [--assets DIR] [--png DIR]\n"
                         "Each line names a level by its file, Levels/<level index>. Level indexes count from 0,\n"
                         "as the profile, the level files and the checker store them; level numbers count from 1,\n"
                         "as players see them (level number 31 is index 30).\n";
            return 2;
        }
    }
    if (!options.previewDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.previewDir, ec);
        if (ec) {
            std::cerr << "levelcheck: cannot make " << options.previewDir.string() << ": " << ec.message() << "\n";
            return 2;
        }
    }
    try {
        int findings = levelcheck::CheckLevels(assets, std::cout, options);
        if (findings > 0) std::cout << "levelcheck: " << findings << (findings == 1 ? " finding\n" : " findings\n");
        return findings > 0 ? 1 : 0;
    } catch (const engine::AssetError& e) {
        std::cerr << "levelcheck: bad asset: " << e.what() << "\n";
        return 2;
    }
}
