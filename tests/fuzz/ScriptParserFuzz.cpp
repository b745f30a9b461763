// Scenario scripts are typed by hand: any text must either parse or throw a ScriptError
// naming a line of the script, never crash or throw anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runner/ScriptError.h"
#include "runner/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    try {
        for (const velmora::headless::ScriptCommand& cmd :
             velmora::headless::ScriptParser::parse(source)) {
            // Every command points at a real line.
            if (cmd.line < 1) std::abort();
        }
    } catch (const velmora::headless::ScriptError& e) {
        if (e.line() < 0) std::abort();
    }
    return 0;
}
