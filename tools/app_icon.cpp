// Rasterises the game's icon (platform/web/icon.svg, drawn in the art's style) to a square PNG of
// a given size, for the web page's manifest: app_icon PICTURE SIZE OUT.png
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: app_icon PICTURE.svg SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "app_icon: %s is not a size from 16 to 4096\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* s = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!s) {
        std::fprintf(stderr, "app_icon: cannot rasterise %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const bool ok = IMG_SavePNG(s, argv[3]) == 0;
    if (!ok) std::fprintf(stderr, "app_icon: cannot write %s: %s\n", argv[3], IMG_GetError());
    SDL_FreeSurface(s);
    return ok ? 0 : 1;
}
