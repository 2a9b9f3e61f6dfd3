// A script of user actions for the command line, through its reader: a line that cannot be
// used is a ScriptError, never another exception.
#include "fuzz/FuzzInput.h"
#include "sim/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        torvik::headless::ParseScript(torvik::fuzz::AsText(data, size));
    } catch (const torvik::headless::ScriptError&) {
    }
    return 0;
}
