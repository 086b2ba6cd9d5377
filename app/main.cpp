#include <iostream>
#include <stdexcept>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/assets/AssetError.h"
#ifdef __EMSCRIPTEN__
#include "web/BrowserLoop.h"
#endif

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "vantor: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << app::HelpText();
        return 0;
    }
    try {
#ifdef __EMSCRIPTEN__
        if (!options.headless) return web::RunInBrowser(options);
#endif
        return options.headless ? app::RunHeadless(options) : app::RunWindowed(options);
    } catch (const engine::AssetError& e) {
        std::cerr << "vantor: bad asset: " << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "vantor: " << e.what() << "\n";
        return 2;
    }
}
