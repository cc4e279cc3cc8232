// The game in a desktop window: art, services, stage and game wired together, and the loop that
// feeds them SDL's events and real time and draws only when something changed.
#pragma once

#include <string>

#include "display/game_host.h"

namespace sdl {

struct WindowOptions {
    std::string artDir;           // the art folder (art.json inside)
    std::string saveDir;          // empty: the per-user folder SDL_GetPrefPath gives
    int width = 800, height = 480;  // the window's first size; the design area stretches over it
    display::GameFactory makeGame;
};

// Runs until the window is closed or the game quits; returns the process exit status
// (1 when the art is refused or no window can be made).
int runWindow(const WindowOptions& options);

}  // namespace sdl
