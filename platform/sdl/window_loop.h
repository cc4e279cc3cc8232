// The game in a desktop window: art, services, stage and game wired together, and the loop that
// feeds them SDL's events and real time and draws only when something changed.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <string>

#include "display/game_host.h"

namespace sdl {

// What a key press in the window is for. The game takes every key for a device key (and saves on
// it), so the window keeps its own from it: F11 and Alt+Enter, the desktop's keys for fullscreen,
// and a modifier pressed alone (Shift, Ctrl, Alt, Super), only the start of a chord.
enum class KeyUse { Fullscreen, Chord, Game };
KeyUse keyUse(SDL_Keycode key, std::uint16_t mod);

struct WindowOptions {
    std::string artDir;           // the art folder (art.json inside)
    std::string saveDir;          // empty: the per-user folder SDL_GetPrefPath gives
    // The window's first size, at least half the design area each way; the design area stretches
    // over it.
    int width = 800, height = 480;
    bool reset = false;           // start over: the save file is moved aside first
    bool firstFrameOnly = false;  // quit (saving as ever) once the first frame is shown: times a start
    // Measuring the loop at rest: quit (saving as ever) after runForMs, saying on stdout how many
    // times the loop woke, presented and how much it presented, and the CPU time it took, from
    // statsFromMs on. 0: run until asked to end.
    std::int64_t runForMs = 0, statsFromMs = 0;
    display::GameFactory makeGame;
};

// Runs until the window is closed, the app gets SIGTERM, SIGINT or SIGHUP (each saving as going
// to the background does), or the game quits; returns the process exit status
// (1 when the art is refused or no window can be made).
int runWindow(const WindowOptions& options);

}  // namespace sdl
