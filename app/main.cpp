// The game executable: a window by default, or the headless runner with --headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Main_Game/Game.h"
#include "platform/headless/runner.h"
#include "platform/sdl/window_loop.h"

namespace {

// The stream is the caller's choice: --help prints to stdout and exits 0, a bad argument prints to
// stderr and exits 2. TD_ART_DIR fills the one %s, so a literal percent sign added to this text
// must be doubled.
void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: twelvedoors [--art DIR] [--save-dir DIR] [--size WIDTHxHEIGHT] [--reset] [--first-frame]\n"
                 "       twelvedoors --headless --script FILE [--save-dir DIR] [--shots DIR] [--art DIR] [--os NAME] "
                 "[--strict] [--min-tap N]\n"
                 "  --art DIR        the art folder (default %s)\n"
                 "  --save-dir DIR   where the save file lives (default: the per-user data folder)\n"
                 "  --size WxH       the window's first size in pixels (default 800x480, at least 400x240)\n"
                 "  --reset          start over: the save file is moved aside (never deleted) and its new name said\n"
                 "  --first-frame    quit once the first frame is shown (saving as ever): times a start\n"
                 "In a web browser, from the checkout (./play builds build-web/ and serves it):\n"
                 "  ./play --web [--port N] [--host ADDRESS]\n"
                 "  --port N         the port to serve on (default 8800; 0: any free port, the address is printed)\n"
                 "  --host ADDRESS   the address to listen on (default 127.0.0.1, this machine only;\n"
                 "                   0.0.0.0 lets a phone on the same network in)\n",
                 TD_ART_DIR);
}

// Writes into w and h even when it returns false; main then falls through to its bad-argument
// branch and exits, so a half-read size never reaches the window.
bool parseSize(const std::string& text, int& w, int& h) {
    char x = 0;
    char rest = 0;
    // The last %c catches trailing text: "800x480" converts three items and passes, "800x480px"
    // converts four and fails.
    return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Looked for before any other parsing, since the flag may stand anywhere and the loop below
    // would reject the runner's own options, such as --script.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--headless") return headless::runHeadless(argc, argv, TD_ART_DIR, game::Game::make);

    sdl::WindowOptions options;
    options.artDir = TD_ART_DIR;
    options.makeGame = game::Game::make;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // False for the last argument, so a closing "--art" with no value fails its branch and is
        // reported as bad.
        bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--art" && hasValue) {
            options.artDir = argv[++i];
        } else if (a == "--save-dir" && hasValue) {
            options.saveDir = argv[++i];
        } else if (a == "--size" && hasValue && parseSize(argv[i + 1], options.width, options.height)) {
            // parseSize only peeked at the value, so it is skipped here; on failure i still points
            // at --size, which the error names.
            ++i;
        } else if (a == "--reset") {
            options.reset = true;
        } else if (a == "--first-frame") {
            options.firstFrameOnly = true;
        } else if (a == "--web" || a == "--port" || a == "--host") {
            std::fprintf(stderr, "twelvedoors: %s is ./play's: run ./play --web [--port N] [--host ADDRESS]\n", a.c_str());
            return 2;
        } else {
            std::fprintf(stderr, "twelvedoors: bad argument %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    return sdl::runWindow(options);
}
