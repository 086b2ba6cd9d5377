#include <iostream>
#include <stdexcept>

#include "app/WindowRun.h"
#include "engine/assets/AssetError.h"
#include "runner/Options.h"
#include "runner/Runner.h"

int main(int argc, char** argv) {
    runner::Options options;
    try {
        options = runner::ParseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "vantor: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << runner::HelpText();
        return 0;
    }
    try {
        return options.headless ? runner::RunHeadless(options) : app::RunWindowed(options);
    } catch (const engine::AssetError& e) {
        std::cerr << "vantor: bad asset: " << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "vantor: " << e.what() << "\n";
        return 2;
    }
}
