/*
 * Maps a command line to an exit status, with parsing inside the same try as the run. Help is
 * printed only once the whole line has parsed, so "--help --bogus" still ends with status 2.
 */
#include "runner/Main.h"

#include <iostream>
#include <stdexcept>

#include "engine/assets/AssetError.h"
#include "runner/Runner.h"

namespace runner {

int Main(int argc, char** argv, FrontEnd front) {
    try {
        const Options options = ParseOptions(argc, argv);
        if (options.help) {
            std::cout << HelpText();
            return 0;
        }
        return options.headless ? RunHeadless(options) : front(options);
    } catch (const engine::AssetError& e) {
        std::cerr << "vantor: bad asset: " << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "vantor: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace runner
