// The game in a browser page. The same options as on the desktop; --headless runs the session
// loop to its end (under node, to compare its speed with the desktop build's).
#include "runner/Main.h"
#include "web/BrowserLoop.h"

int main(int argc, char** argv) { return runner::Main(argc, argv, web::RunInBrowser); }
