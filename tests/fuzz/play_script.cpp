// Fuzz target: the play-script parser. Any text gives commands and parse errors, never a crash;
// every command has words and the number of a line the text has, in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<headless::ParseError> errors;
    auto commands = headless::parseScript(text, errors);
    int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    int last = 0;
    for (auto& c : commands) {
        if (c.words.empty() || c.line <= last || c.line > lines) std::abort();
        last = c.line;
    }
    for (auto& e : errors)
        if (e.line < 1 || e.line > lines || e.message.empty()) std::abort();
    return 0;
}
