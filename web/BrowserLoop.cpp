// placeholder until the frame loop lands
#include <emscripten.h>
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* vantor_state_json() { return "{}"; }
EMSCRIPTEN_KEEPALIVE void vantor_page_visibility(int) {}
}
