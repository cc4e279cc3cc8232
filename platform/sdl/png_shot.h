// Drawing a stage without a window: into a software surface, and from there into a PNG file.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "display/internal/host_stage.h"
#include "sdl_canvas.h"
#include "svg_pictures.h"

namespace sdl {

// A software renderer over its own surface. Keep one for repeated shots: its canvas keeps the
// textures of pictures and texts from one render to the next.
class SoftwareShot {
public:
    SoftwareShot(const display::Library& lib, int width = 800, int height = 480, CanvasLimits limits = {});
    ~SoftwareShot();
    SoftwareShot(const SoftwareShot&) = delete;
    SoftwareShot& operator=(const SoftwareShot&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Draws the stage over a cleared surface and returns the surface (owned by this object,
    // ARGB8888, valid until the next render). After the first, a render draws only what changed
    // since the one before.
    SDL_Surface* render(const display::HostStage& stage, display::Rgba clear = 0x000000ff);
    // Writes the last render as PNG; false with `error` set when it cannot.
    bool save(const std::string& file, std::string* error = nullptr) const;
    SdlCanvas& canvas() { return *canvas_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

// One shot of `stage` saved as PNG to `file`.
bool savePng(const display::HostStage& stage, const std::string& file, int width = 800, int height = 480,
             std::string* error = nullptr);

// The colour at (x, y) of an ARGB8888 surface as 0xRRGGBBAA.
display::Rgba pixelAt(SDL_Surface* s, int x, int y);

}  // namespace sdl
