#include "platform/sdl/desktop_app.h"

#include <SDL2/SDL.h>

namespace sdl {

std::string buildOs() {
#if defined(__ANDROID__)
    return "android";
#elif defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#else
    return "linux";
#endif
}

void DesktopApp::keepAwake(bool on) {
    keepingAwake_ = on;
    // Both are harmless before the video subsystem starts (SDL then ignores them).
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace sdl
