/*
 * Renders a stage into an ARGB8888 surface in memory and writes it out as PNG. The constructor
 * builds surface, renderer and canvas in turn, each only if the one before exists, so after a
 * failure render returns nullptr. savePng runs the sequence once, and pixelAt reads single colours
 * back.
 */
#include "png_shot.h"

#include <SDL2/SDL_image.h>

#include <cstring>

namespace sdl {

SoftwareShot::SoftwareShot(const display::Library& lib, int width, int height, CanvasLimits limits) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) canvas_ = std::make_unique<SdlCanvas>(renderer_, lib, limits);
    // The surface keeps its pixels: a shot after a change draws only what changed.
    if (canvas_) canvas_->setFrames(SdlCanvas::Frames::Changes);
    // With the surface at hand the canvas can blend plain fills and translucent textures straight
    // into its pixels.
    if (canvas_) canvas_->setTarget(surface_);
}

SoftwareShot::~SoftwareShot() {
    canvas_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* SoftwareShot::render(const display::HostStage& stage, display::Rgba clear) {
    if (!renderer_) return nullptr;
    canvas_->beginFrame(clear);
    stage.render(*canvas_);
    // In Changes mode the stage's draws are only recorded until here, then compared with the last
    // frame's.
    canvas_->finishFrame();
    SDL_RenderFlush(renderer_);  // the queued draws reach the surface
    return surface_;
}

bool SoftwareShot::save(const std::string& file, std::string* error) const {
    if (!surface_ || IMG_SavePNG(surface_, file.c_str()) != 0) {
        if (error) *error = "cannot write " + file + ": " + (surface_ ? IMG_GetError() : SDL_GetError());
        return false;
    }
    return true;
}

bool savePng(const display::HostStage& stage, const std::string& file, int width, int height, std::string* error) {
    SoftwareShot shot(stage.library(), width, height);
    if (!shot.ok()) {
        if (error) *error = std::string("no software renderer: ") + SDL_GetError();
        return false;
    }
    // save only writes what the surface already holds, so the render comes first.
    shot.render(stage);
    return shot.save(file, error);
}

display::Rgba pixelAt(SDL_Surface* s, int x, int y) {
    // A point outside gives 0, the same as a transparent black pixel.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    Uint32 p;
    SDL_LockSurface(s);
    // Rows are pitch bytes apart: with pitch 3200, (2, 1) lies at 3208.
    std::memcpy(&p, static_cast<Uint8*>(s->pixels) + std::size_t(y) * s->pitch + x * 4, 4);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    // Alpha moves from the top byte to the bottom: opaque red 0xffff0000 becomes 0xff0000ff.
    return display::Rgba(r) << 24 | display::Rgba(g) << 16 | display::Rgba(b) << 8 | a;
}

}  // namespace sdl
