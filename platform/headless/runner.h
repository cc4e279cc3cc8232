// The headless runner: the game without a window, on virtual time, driven by a play script.
//
//   twelvedoors --headless --script FILE [--save-dir DIR] [--shots DIR] [--art DIR] [--os NAME] [--strict] [--min-tap N]
//
// A run exits 0 when every line holds; otherwise it prints the line number, the line and the
// reason and exits 1. It ends by listing every name or label the game looked up and the art did
// not have, and every operation the game made on a clip that no longer existed; --strict makes
// either fail the run. With --min-tap N, every `settle` and the end of the script also fail when an
// element that a tap reaches and runs a handler on takes taps over no N × N square of design
// pixels (found with the stage's own hit test), naming each such element, its frame and the
// size found.
#pragma once

#include <string>

#include "display/game_host.h"

namespace headless {

struct Options {
    std::string script;
    std::string saveDir;   // empty: a fresh folder under /tmp, removed at the end
    std::string shotsDir;  // empty: screenshots are not written
    std::string artDir;
    std::string os = "linux";
    bool strict = false;
    int minTap = 0;  // --min-tap N; 0: target sizes are not checked
};

// Parses the command line; false (with a message) on a bad argument.
bool parseOptions(int argc, char** argv, const std::string& defaultArt, Options& out, std::string& error);

// Runs the script against the game that `factory` makes; returns the exit status.
int run(const Options& options, const display::GameFactory& factory);

// The whole headless entry point: options, then run().
int runHeadless(int argc, char** argv, const std::string& defaultArt, const display::GameFactory& factory);

}  // namespace headless
