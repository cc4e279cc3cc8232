#include "svg_pictures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace sdl {

const std::string* SvgFiles::bytes(const std::string& picture) {
    auto it = bytes_.find(picture);
    if (it != bytes_.end()) return &it->second;
    if (failed_.count(picture)) return nullptr;
    std::ifstream in(root_ + "/" + picture, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || text.str().empty()) {
        failed_.insert(picture);
        std::fprintf(stderr, "picture %s: cannot read %s/%s\n", picture.c_str(), root_.c_str(), picture.c_str());
        return nullptr;
    }
    return &bytes_.emplace(picture, text.str()).first->second;
}

Surface SvgFiles::rasterise(const std::string& picture, int w, int h) {
    const std::string* svg = bytes(picture);
    if (!svg || w <= 0 || h <= 0) return nullptr;
    auto load = [&](int lw, int lh) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), int(svg->size()));
        Surface s(IMG_LoadSizedSVG_RW(rw, lw, lh));
        SDL_RWclose(rw);
        return s;
    };
    Surface s = load(w, h);
    if (s && (s->w < w || s->h < h)) {
        // The file's aspect differs from the box's: scale up until both sides are covered.
        double f = std::max(double(w) / s->w, double(h) / s->h);
        if (Surface big = load(int(std::ceil(s->w * f)), int(std::ceil(s->h * f)))) s = std::move(big);
    }
    if (!s) {
        if (failed_.insert(picture).second)
            std::fprintf(stderr, "picture %s: cannot rasterise: %s\n", picture.c_str(), IMG_GetError());
        return nullptr;
    }
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return s;
}

const SvgPictures::Mask& SvgPictures::mask(const std::string& picture, int w, int h) {
    auto key = std::make_tuple(picture, w, h);
    auto it = masks_.find(key);
    if (it != masks_.end()) return it->second;
    Mask m;
    if (Surface s = files_.rasterise(picture, w, h)) {
        m.w = s->w;
        m.h = s->h;
        m.bits.resize(std::size_t(m.w) * m.h);
        SDL_LockSurface(s.get());
        for (int y = 0; y < m.h; ++y) {
            auto* row = static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch;
            for (int x = 0; x < m.w; ++x) m.bits[std::size_t(y) * m.w + x] = row[x * 4 + 3] * 10 > 255;
        }
        SDL_UnlockSurface(s.get());
    }
    return masks_.emplace(key, std::move(m)).first->second;
}

bool SvgPictures::opaqueAt(const std::string& picture, const display::Rect& box, double x, double y) {
    if (box.empty() || !box.contains(x, y)) return false;
    const Mask& m = mask(picture, int(std::ceil(box.w)), int(std::ceil(box.h)));
    // A picture that cannot be read counts as its box, so broken art stays playable (it was reported).
    if (m.bits.empty()) return true;
    int px = std::clamp(int((x - box.x) / box.w * m.w), 0, m.w - 1);
    int py = std::clamp(int((y - box.y) / box.h * m.h), 0, m.h - 1);
    return m.bits[std::size_t(py) * m.w + px];
}

}  // namespace sdl
