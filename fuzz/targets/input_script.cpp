// Scripted input files: one JSON command per line.
#include <stdexcept>

#include "runner/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        runner::ParseInputScript(fuzz::Text(data, size), "fuzz.jsonl");
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
