// The game in a desktop window: art, services, stage and game wired together, and the loop that
// feeds them SDL's events and real time and draws only when something changed.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <string>

#include "display/game_host.h"

namespace sdl {

// F11, or Enter with Alt: the desktop's keys for fullscreen. The window toggles it on them and
// keeps them from the game, which would take them for a device key.
bool isFullscreenKey(SDL_Keycode key, std::uint16_t mod);

struct WindowOptions {
    std::string artDir;           // the art folder (art.json inside)
    std::string saveDir;          // empty: the per-user folder SDL_GetPrefPath gives
    // The window's first size, at least half the design area each way; the design area stretches
    // over it.
    int width = 800, height = 480;
    display::GameFactory makeGame;
};

// Runs until the window is closed, the app gets SIGTERM, SIGINT or SIGHUP (each saving as going
// to the background does), or the game quits; returns the process exit status
// (1 when the art is refused or no window can be made).
int runWindow(const WindowOptions& options);

}  // namespace sdl
