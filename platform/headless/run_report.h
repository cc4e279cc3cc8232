// How a play script's run says what happened, the same from the headless runner and in the page.
#pragma once

#include <set>
#include <string>

#include "platform/headless/script.h"

namespace headless {

// "FILE:LINE: MESSAGE": a line that cannot be read as a command.
std::string parseErrorLine(const ParseError& e);

// "FILE:LINE: SOURCE\n    REASON": the line that did not hold and why.
std::string failedLine(const Command& c, const std::string& reason);

// The faults of the game a run survives, listed at its end (empty when there are none): names
// and labels the game looked up and the art lacks, and operations on clips that no longer exist.
// With `strict` either fails the run: `failed` is then set and the list says so.
std::string faultList(const std::set<std::string>& misses, const std::set<std::string>& deadUses, bool strict,
                      bool& failed);

}  // namespace headless
