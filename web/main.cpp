// The game in a browser page. The same options as on the desktop; --headless runs the session
// loop to its end (under node, to compare its speed with the desktop build's).
#include <iostream>
#include <stdexcept>

#include "engine/assets/AssetError.h"
#include "runner/Options.h"
#include "runner/Runner.h"
#include "web/BrowserLoop.h"

int main(int argc, char** argv) {
    runner::Options options;
    try {
        options = runner::ParseOptions(argc, argv);
        if (options.help) {
            std::cout << runner::HelpText();
            return 0;
        }
        return options.headless ? runner::RunHeadless(options) : web::RunInBrowser(options);
    } catch (const engine::AssetError& e) {
        std::cerr << "vantor: bad asset: " << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "vantor: " << e.what() << "\n";
        return 2;
    }
}
