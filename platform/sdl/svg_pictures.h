// SVG pictures: the files read once and rasterised at any size, and the hit test of a picture
// from the alpha of what it draws. Needs no window: SDL_image rasterises without video.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "display/canvas.h"

namespace sdl {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The SVG files of one art folder. Each file is read from disk once; rasterising parses the
// kept text again (nanosvg has no reusable parse through SDL_image).
class SvgFiles {
public:
    explicit SvgFiles(std::string root) : root_(std::move(root)) {}

    // The picture rasterised to at least w × h pixels, as RGBA32; the caller stretches it onto the
    // box it is drawn into. SDL_image keeps the file's aspect, so when the box's aspect differs the
    // surface is larger on one side. Null when the file cannot be read or parsed (reported once).
    Surface rasterise(const std::string& picture, int w, int h);

private:
    const std::string* bytes(const std::string& picture);

    std::string root_;
    std::map<std::string, std::string> bytes_;
    std::set<std::string> failed_;
};

// Whether a picture covers a point: the picture is rasterised once at its box size (one design
// unit, one pixel) and a pixel counts when its alpha is above 10%. Masks are kept for the run: one
// bit per pixel, at most one per picture and box size, so a whole game's worth stays small.
class SvgPictures : public display::PictureSource {
public:
    explicit SvgPictures(std::string root) : files_(std::move(root)) {}
    bool opaqueAt(const std::string& picture, const display::Rect& box, double x, double y) override;

private:
    struct Mask {
        int w = 0, h = 0;
        std::vector<bool> bits;  // row-major; empty when the picture could not be read
    };
    const Mask& mask(const std::string& picture, int w, int h);

    SvgFiles files_;
    std::map<std::tuple<std::string, int, int>, Mask> masks_;
};

}  // namespace sdl
