// Compares two folders of screenshots pixel by pixel (the PNGs of the same names, e.g. build/shots
// before and after a change to the renderer): for each, how many pixels differ and by how much
// at most in any channel. Usage: shot_diff BEFORE_DIR AFTER_DIR   (exit 1 when any differs)
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shot_diff BEFORE_DIR AFTER_DIR\n");
        return 2;
    }
    std::set<fs::path> names;
    for (auto& e : fs::recursive_directory_iterator(argv[1]))
        if (e.path().extension() == ".png") names.insert(fs::relative(e.path(), argv[1]));
    int differing = 0;
    for (const fs::path& name : names) {
        fs::path a = fs::path(argv[1]) / name, b = fs::path(argv[2]) / name;
        SDL_Surface* sa = IMG_Load(a.c_str());
        SDL_Surface* sb = fs::exists(b) ? IMG_Load(b.c_str()) : nullptr;
        if (!sa || !sb || sa->w != sb->w || sa->h != sb->h) {
            std::printf("%-50s %s\n", name.c_str(), !sb ? "missing after" : "size differs");
            ++differing;
        } else {
            SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
            long count = 0, over8 = 0;
            int worst = 0;
            for (int y = 0; y < ca->h; ++y) {
                auto* ra = static_cast<Uint8*>(ca->pixels) + std::size_t(y) * ca->pitch;
                auto* rb = static_cast<Uint8*>(cb->pixels) + std::size_t(y) * cb->pitch;
                for (int x = 0; x < ca->w; ++x) {
                    int d = 0;
                    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(ra[x * 4 + c] - rb[x * 4 + c]));
                    count += d > 0;
                    over8 += d > 8;
                    worst = std::max(worst, d);
                }
            }
            std::printf("%-50s %7ld pixels differ (%5.2f%%), %6ld by more than 8, at most %3d\n", name.c_str(), count,
                        100.0 * count / (double(ca->w) * ca->h), over8, worst);
            differing += count > 0;
            SDL_FreeSurface(ca);
            SDL_FreeSurface(cb);
        }
        if (sa) SDL_FreeSurface(sa);
        if (sb) SDL_FreeSurface(sb);
    }
    std::printf("%d of %zu shots differ\n", differing, names.size());
    return differing ? 1 : 0;
}
