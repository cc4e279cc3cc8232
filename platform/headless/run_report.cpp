/*
 * Turns the outcome of a run into text, leaving the printing and the exit status to the caller.
 */
#include "platform/headless/run_report.h"

namespace headless {

std::string parseErrorLine(const ParseError& e) { return e.file + ":" + std::to_string(e.line) + ": " + e.message; }

std::string failedLine(const Command& c, const std::string& reason) {
    return c.file + ":" + std::to_string(c.line) + ": " + c.source + "\n    " + reason;
}

std::string faultList(const std::set<std::string>& misses, const std::set<std::string>& deadUses, bool strict,
                      bool& failed) {
    std::string out;
    // An empty set adds nothing, not even its heading. Both calls below share `failed`, so the
    // --strict line appears at most once: with a miss and a dead use both are listed, but just the
    // first names the failure. A run that had already failed gets the lists alone.
    auto list = [&](const std::set<std::string>& faults, const char* heading, const char* strictly) {
        if (faults.empty()) return;
        out += std::string(heading) + "\n";
        for (auto& f : faults) out += "    " + f + "\n";
        if (strict && !failed) {
            out += std::string("--strict: the run fails on ") + strictly + "\n";
            failed = true;
        }
    };
    list(misses, "looked up by the game and missing in the art:", "a missing name or label");
    list(deadUses, "done by the game on clips that no longer exist:", "a use of a clip that no longer exists");
    return out;
}

}  // namespace headless
