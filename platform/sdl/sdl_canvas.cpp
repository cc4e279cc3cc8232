#include "sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <SDL2/SDL_image.h>

#include "display/internal/host_stage.h"

namespace sdl {

using display::Leaf;
using display::LeafKind;
using display::Matrix;
using display::Rect;
using display::Rgba;

namespace {

// The clamp comes first because a value outside 0..1 would wrap around in the byte: 1.1 would turn
// into 25 (281 - 256) instead of 255.
Uint8 alphaByte(double a) { return Uint8(std::lround(std::clamp(a, 0.0, 1.0) * 255)); }

// The low byte of the colour is its own alpha and is multiplied by the leaf's: 0xff000080 at alpha
// 0.5 gives 128 / 255 * 0.5, so red with alpha 64.
SDL_Color colorOf(Rgba c, double alpha) {
    return SDL_Color{Uint8(c >> 24), Uint8(c >> 16), Uint8(c >> 8), alphaByte((c & 0xff) / 255.0 * alpha)};
}

// How many output pixels one unit of the leaf's x and y axes covers.
double axisX(const Matrix& m) { return std::hypot(m.a, m.b); }
double axisY(const Matrix& m) { return std::hypot(m.c, m.d); }

// The outline of a rectangle with round corners (radius clamped to the shorter half side),
// clockwise from the top-left corner's arc. Every call with the same `perCorner` gives the same
// number of points at the same angles, so two outlines can be joined into a band.
std::vector<SDL_FPoint> roundRect(const Rect& r, double radius, int perCorner) {
    // The rectangle must not have a negative side: std::clamp is undefined when its upper bound
    // lies below the lower one.
    radius = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
    const double cx[4] = {r.x + radius, r.x + r.w - radius, r.x + r.w - radius, r.x + radius};
    const double cy[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
    std::vector<SDL_FPoint> pts;
    pts.reserve(4 * (perCorner + 1));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= perCorner; ++i) {
            // Corner k = 0 runs from the left end of its arc (180°) to the top (270°), where k = 1
            // takes over on the next centre. Both ends of an arc are emitted, so the straight
            // sides appear by joining neighbouring corners. With radius 0 the points of a corner
            // coincide, but their number stays the same.
            double t = M_PI * (1 + k * 0.5 + 0.5 * i / perCorner);  // 180° .. 450°, y pointing down
            pts.push_back(SDL_FPoint{float(cx[k] + radius * std::cos(t)), float(cy[k] + radius * std::sin(t))});
        }
    return pts;
}

// Points at even angles, starting at the right end. Two ellipses with the same n pair up point by
// point, which band() needs.
std::vector<SDL_FPoint> ellipse(double cx, double cy, double rx, double ry, int n) {
    std::vector<SDL_FPoint> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        double t = 2 * M_PI * i / n;
        pts.push_back(SDL_FPoint{float(cx + rx * std::cos(t)), float(cy + ry * std::sin(t))});
    }
    return pts;
}

// A negative d shrinks the rectangle and can leave it with negative sides, so the caller has to
// test the result with empty().
Rect grow(const Rect& r, double d) { return Rect{r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

// Turns every colour of a 32-bit surface white, keeping its alpha: the shape of a picture, for
// glows tinted by vertex colour.
void whiten(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4) return;
    // Setting the bits outside the alpha mask makes the colour white: with mask 0xff000000, the
    // pixel 0x80123456 becomes 0x80ffffff.
    Uint32 white = ~s->format->Amask;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= white;
    }
    SDL_UnlockSurface(s);
}

}  // namespace

// --- texture cache ----------------------------------------------------------------------------

SDL_Texture* SdlCanvas::TextureCache::find(const std::string& key, SDL_Rect* part) {
    // A hit also fills `part`, the piece of the full picture that the texture holds; on a miss
    // `part` is left as the caller set it.
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    // Moves the key to the front, the most recently used end. splice relinks the list node, so the
    // iterator stored in the entry stays valid.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    if (part) *part = it->second.part;
    return it->second.tex;
}

// Takes ownership of the texture. Call it after find() has missed: for a key already present the
// entry would be overwritten while its old bytes and its old place in the list stayed counted.
SDL_Texture* SdlCanvas::TextureCache::add(const std::string& key, SDL_Texture* tex, long& evicted, SDL_Rect part) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    // Counted at four bytes a pixel: a texture of 800 by 480 takes 1,536,000 bytes of the budget.
    std::size_t b = std::size_t(w) * h * 4;
    uses_.push_front(key);
    entries_[key] = Entry{tex, part, b, uses_.begin()};
    bytes_ += b;
    // A texture dropped while a draw that uses it is still queued is safe: SDL flushes first.
    while (bytes_ > budget_ && uses_.size() > 1) {
        // The least recently used key is at the back. The loop stops at one entry, so the texture
        // just added, at the front, survives even when it alone exceeds the budget, and the
        // pointer returned below stays valid.
        auto old = entries_.find(uses_.back());
        bytes_ -= old->second.bytes;
        SDL_DestroyTexture(old->second.tex);
        entries_.erase(old);
        uses_.pop_back();
        ++evicted;
    }
    return tex;
}

void SdlCanvas::TextureCache::clear() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.tex);
    entries_.clear();
    uses_.clear();
    bytes_ = 0;
}

// --- meshes -----------------------------------------------------------------------------------

void SdlCanvas::Mesh::quad(const Matrix& m, const Rect& r, SDL_Color c, int pw, int ph) {
    // Indices are relative to the vertices already present, so several shapes can share one mesh.
    int base = int(v.size());
    const double xs[4] = {r.x, r.x + r.w, r.x + r.w, r.x};
    const double ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    double x0, y0;
    m.apply(r.x, r.y, x0, y0);
    // Unrotated and unflipped: the pw × ph texture on whole pixels at its own size.
    bool upright = pw > 0 && ph > 0 && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    // In the upright case just the corner of r counts, and its size gives way to pw × ph: a 40 ×
    // 20 texture at (10.6, 5.2) covers x 10 to 50 and y 5 to 25, one texel per pixel. The small
    // addition keeps a corner computed as 9.9999999 on pixel 10 instead of 9.
    double left = std::floor(x0 + 1e-6), top = std::floor(y0 + 1e-6);
    for (int i = 0; i < 4; ++i) {
        double ox, oy;
        if (upright) {
            ox = left + (us[i] ? pw : 0);
            oy = top + (vs[i] ? ph : 0);
        } else {
            m.apply(xs[i], ys[i], ox, oy);
        }
        v.push_back(SDL_Vertex{{float(ox), float(oy)}, c, {us[i], vs[i]}});
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

// Fills a ring with triangles from its middle, so the ring must be convex, or at least wholly
// visible from there. The middle becomes vertex `base` and the ring follows from base + 1.
void SdlCanvas::Mesh::fan(const Matrix& m, const std::vector<SDL_FPoint>& ring, SDL_Color c) {
    if (ring.size() < 3) return;
    int base = int(v.size());
    double sx = 0, sy = 0;
    for (auto& p : ring) sx += p.x, sy += p.y;
    double ox, oy;
    // The average is taken before the transform; for an affine matrix that is the same point as
    // the average of the transformed ring.
    m.apply(sx / ring.size(), sy / ring.size(), ox, oy);
    v.push_back(SDL_Vertex{{float(ox), float(oy)}, c, {0, 0}});
    for (auto& p : ring) {
        m.apply(p.x, p.y, ox, oy);
        v.push_back(SDL_Vertex{{float(ox), float(oy)}, c, {0, 0}});
    }
    int n = int(ring.size());
    for (int i = 0; i < n; ++i) {
        idx.push_back(base);
        idx.push_back(base + 1 + i);
        idx.push_back(base + 1 + (i + 1) % n);
    }
    // The centre is passed by value because feather() appends to v, which may move the vertices in
    // memory.
    feather(base + 1, 1, n, v[base].position, 1);
}

// Joins two rings point by point into a closed strip. The vertices are stored in pairs, outer at
// even and inner at odd offsets from `base`, hence the step of 2 given to feather().
void SdlCanvas::Mesh::band(const Matrix& m, const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner,
                           SDL_Color c) {
    int n = int(std::min(outer.size(), inner.size()));
    int base = int(v.size());
    for (int i = 0; i < n; ++i) {
        double ox, oy;
        m.apply(outer[i].x, outer[i].y, ox, oy);
        v.push_back(SDL_Vertex{{float(ox), float(oy)}, c, {0, 0}});
        m.apply(inner[i].x, inner[i].y, ox, oy);
        v.push_back(SDL_Vertex{{float(ox), float(oy)}, c, {0, 0}});
    }
    for (int i = 0; i < n; ++i) {
        // The modulo joins the last pair back to the first and closes the strip.
        int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
        for (int k : {o0, o1, i1, o0, i1, i0}) idx.push_back(k);
    }
    // With no points there is no centre, and the averages below would divide by zero.
    if (n == 0) return;
    float cx = 0, cy = 0;
    for (int i = 0; i < n; ++i) cx += v[base + 2 * i].position.x, cy += v[base + 2 * i].position.y;
    SDL_FPoint centre{cx / n, cy / n};
    // The outer edge fades away from the centre and the inner edge towards it, so both sides of
    // the stroke are softened.
    feather(base, 2, n, centre, 1);
    feather(base + 1, 2, n, centre, -1);
}

// Softens an edge by adding a rim from the existing ring vertices, at their full colour, to copies
// moved about one pixel along the line from the centre with alpha 0. The vertices are already in
// output pixels, so the rim has the same width at any zoom.
void SdlCanvas::Mesh::feather(int first, int step, int n, SDL_FPoint centre, float push) {
    int base = int(v.size());
    for (int i = 0; i < n; ++i) {
        // A copy, not a reference: the push_back below can reallocate v.
        SDL_Vertex e = v[first + i * step];
        float dx = e.position.x - centre.x, dy = e.position.y - centre.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // A vertex lying on the centre has no direction to move in, and dividing by its length
        // would spread NaN into the mesh.
        if (len > 0) {
            e.position.x += push * dx / len;
            e.position.y += push * dy / len;
        }
        e.color.a = 0;
        v.push_back(e);
    }
    for (int i = 0; i < n; ++i) {
        int r0 = first + i * step, r1 = first + ((i + 1) % n) * step, f0 = base + i, f1 = base + (i + 1) % n;
        for (int k : {r0, r1, f1, r0, f1, f0}) idx.push_back(k);
    }
}

// --- canvas -----------------------------------------------------------------------------------

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const display::Library& lib, CanvasLimits limits, SvgFiles* files)
    : renderer_(renderer),
      lib_(lib),
      ownFiles_(files ? nullptr : std::make_unique<SvgFiles>(lib.root)),
      svgs_(files ? *files : *ownFiles_),
      pictures_(limits.pictureBytes),
      texts_(limits.textBytes) {
    if (TTF_Init() != 0) std::fprintf(stderr, "text: SDL_ttf failed: %s\n", TTF_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) info = SDL_RendererInfo{};
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (info.max_texture_width > 0)
        maxTexture_ = std::min({maxTexture_, info.max_texture_width, info.max_texture_height});
    // Textures in the renderer's first choice of format with alpha (ARGB8888 for the software
    // renderer, the layout of its surfaces), not in whatever SDL_image gave.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && SDL_BYTESPERPIXEL(info.texture_formats[i]) == 4) {
            textureFormat_ = info.texture_formats[i];
            break;
        }
}

SdlCanvas::~SdlCanvas() {
    // The textures belong to the renderer, so the renderer has to outlive the canvas:
    // SDL_DestroyRenderer frees its textures itself.
    if (frame_) SDL_DestroyTexture(frame_);
    pictures_.clear();
    texts_.clear();
    // Fonts have to be closed before TTF_Quit, which shuts down the library they live in.
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

SDL_Rect placeDesignArea(int w, int h, bool keepProportions) {
    if (!keepProportions || w <= 0 || h <= 0) return SDL_Rect{0, 0, w, h};
    const double s = std::min(w / display::Stage::kWidth, h / display::Stage::kHeight);
    const int aw = std::clamp(int(std::lround(s * display::Stage::kWidth)), 1, w);
    const int ah = std::clamp(int(std::lround(s * display::Stage::kHeight)), 1, h);
    return SDL_Rect{(w - aw) / 2, (h - ah) / 2, aw, ah};
}

void SdlCanvas::setKeepProportions(bool on) {
    if (on == keepProportions_) return;
    keepProportions_ = on;
    invalidate();
}

void SdlCanvas::beginFrame(Rgba clear) {
    ++frameNo_;
    if (turning_.size() > 256) turning_.clear();  // pictures seen turning long ago
    if (changingHalos_.size() > 256) changingHalos_.clear();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    fullW_ = w, fullH_ = h;
    area_ = placeDesignArea(w, h, keepProportions_ && !noBands_);
    const bool banded = area_.w != w || area_.h != h;
    if (banded != banded_) invalidate();
    banded_ = banded;
    w = area_.w, h = area_.h;  // what the frame is drawn on
    if (w != outW_ || h != outH_ || clear != clear_) invalidate();
    outW_ = w, outH_ = h;
    sx_ = w / display::Stage::kWidth;
    sy_ = h / display::Stage::kHeight;
    clear_ = clear;
    mode_ = banded_ ? Frames::ChangesViaTexture : frames_;
    if (mode_ == Frames::Full) {
        drawnRects_.assign(1, SDL_Rect{0, 0, fullW_, fullH_});
        SDL_SetRenderDrawColor(renderer_, Uint8(clear >> 24), Uint8(clear >> 16), Uint8(clear >> 8), Uint8(clear));
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (mode_ == Frames::ChangesViaTexture) {
        if (frame_ && (frameW_ != w || frameH_ != h)) {
            SDL_DestroyTexture(frame_);
            frame_ = nullptr;
        }
        if (!frame_) {
            frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            frameW_ = w, frameH_ = h;
            invalidate();
        }
        if (!frame_ || SDL_SetRenderTarget(renderer_, frame_) != 0) {
            // No texture to keep the frame in: every frame drawn whole, straight to the output,
            // and stretched over it, as the bands are drawn from that texture.
            frames_ = Frames::Full;
            noBands_ = true;
            beginFrame(clear);
            return;
        }
    }
    recording_ = true;
    ops_.clear();
}

// Releases what is bound to the renderer's textures, while the open fonts stay. The next recorded
// frame is drawn whole and rasterises again what it shows.
void SdlCanvas::dropTextures() {
    pictures_.clear();
    texts_.clear();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    invalidate();
}

void SdlCanvas::endFrame() {
    finishFrame();
    if (mode_ == Frames::ChangesViaTexture && frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        if (banded_) {
            SDL_RenderCopy(renderer_, frame_, nullptr, &area_);
            drawBands();
        } else {
            SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        }
    }
    SDL_RenderPresent(renderer_);
}

// Each band shows the two outermost design units of its side of the frame, mirrored and drawn out
// over it (so a control at the edge is not repeated where it cannot be tapped), under a shade that
// darkens towards the screen's edge.
void SdlCanvas::drawBands() {
    const SDL_Rect a = area_;
    const int edgeX = std::clamp(int(std::lround(2 * sx_)), 1, a.w);
    const int edgeY = std::clamp(int(std::lround(2 * sy_)), 1, a.h);
    struct Band {
        SDL_Rect from, to;
        SDL_RendererFlip flip;
        bool outerIsLow;  // the screen's edge is at the band's left (or top) side
    };
    const bool sideways = a.w < fullW_;
    std::vector<Band> bands;
    if (sideways) {
        bands.push_back({{0, 0, edgeX, a.h}, {0, a.y, a.x, a.h}, SDL_FLIP_HORIZONTAL, true});
        bands.push_back({{a.w - edgeX, 0, edgeX, a.h}, {a.x + a.w, a.y, fullW_ - a.x - a.w, a.h}, SDL_FLIP_HORIZONTAL,
                         false});
    } else {
        bands.push_back({{0, 0, a.w, edgeY}, {a.x, 0, a.w, a.y}, SDL_FLIP_VERTICAL, true});
        bands.push_back({{0, a.h - edgeY, a.w, edgeY}, {a.x, a.y + a.h, a.w, fullH_ - a.y - a.h}, SDL_FLIP_VERTICAL,
                         false});
    }
    constexpr int kSteps = 32;  // fine enough that the shade shows no steps
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Band& b : bands) {
        if (b.to.w <= 0 || b.to.h <= 0) continue;
        SDL_RenderCopyEx(renderer_, frame_, &b.from, &b.to, 0, nullptr, b.flip);
        const int length = sideways ? b.to.w : b.to.h;
        for (int i = 0; i < kSteps; ++i) {
            // Step i from the screen's edge: darkest there, lightest beside the design area.
            const int lo = length * i / kSteps, hi = length * (i + 1) / kSteps;
            if (hi <= lo) continue;
            const int from = b.outerIsLow ? lo : length - hi;
            SDL_Rect r = sideways ? SDL_Rect{b.to.x + from, b.to.y, hi - lo, b.to.h}
                                  : SDL_Rect{b.to.x, b.to.y + from, b.to.w, hi - lo};
            SDL_SetRenderDrawColor(renderer_, 12, 8, 20, Uint8(120 - 100 * i / (kSteps - 1)));
            SDL_RenderFillRect(renderer_, &r);
        }
    }
}

void SdlCanvas::pushClip(const Rect& r, const Matrix& m) {
    if (recording_) {
        Op op{Op::Push, nullptr, {}, m, 1, {}, r, {}};
        ops_.push_back(std::move(op));
        return;
    }
    // The clip becomes the upright box around the transformed rectangle, so under a rotation it
    // lets through more than the rectangle itself.
    Rect on = (outputMatrix() * m).box(r);
    SDL_Rect box{int(std::floor(on.x)), int(std::floor(on.y)), 0, 0};
    // Edges are rounded outwards so that no partly covered pixel is lost: x 10.4 with width 5.2
    // gives pixels 10 to 16, a width of 6.
    box.w = std::max(0, int(std::ceil(on.x + on.w)) - box.x);
    box.h = std::max(0, int(std::ceil(on.y + on.h)) - box.y);
    if (!clips_.empty()) {
        SDL_Rect cut;
        // Without overlap with the enclosing clip the box is kept with size zero. It still goes on
        // the stack, so that the matching popClip() removes this one and not its parent.
        if (!SDL_IntersectRect(&clips_.back(), &box, &cut)) cut = SDL_Rect{box.x, box.y, 0, 0};
        box = cut;
    }
    clips_.push_back(box);
    // An empty SDL clip rectangle means no clipping: keep a 1-pixel one off screen instead.
    SDL_Rect use = box.w > 0 && box.h > 0 ? box : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &use);
}

void SdlCanvas::popClip() {
    if (recording_) {
        ops_.push_back(Op{Op::Pop, nullptr, {}, {}, 1, {}, {}, {}});
        return;
    }
    // A pop without a push is ignored.
    if (clips_.empty()) return;
    clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_Rect use = clips_.back().w > 0 && clips_.back().h > 0 ? clips_.back() : SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &use);
    }
}

bool SdlCanvas::outside(const Rect& r) const {
    // Against the clip in force, or the whole output; a pixel of slack for the edges' rounding.
    SDL_Rect on = clips_.empty() ? SDL_Rect{0, 0, outW_, outH_} : clips_.back();
    // The rectangle is in output pixels. With the clip starting at 0, a leaf whose right edge is
    // at -1.5 is skipped and one at -0.5 is still drawn.
    return r.x + r.w < on.x - 1 || r.y + r.h < on.y - 1 || r.x > on.x + on.w + 1 || r.y > on.y + on.h + 1;
}

void SdlCanvas::draw(const Leaf& leaf, const std::string& text, const Matrix& m, double alpha) {
    // Such a leaf never enters the op list, so a leaf fading to alpha 0 counts as gone and its old
    // area is repainted.
    if (alpha <= 0 || leaf.box.empty()) return;
    if (recording_) {
        // The op copies the text and the matrix but holds the leaf by address, so the leaf must
        // stay alive until endFrame(). After that the address is compared, not followed.
        Op op{Op::Draw, &leaf, text, m, alpha, {}, {}, {}};
        ops_.push_back(std::move(op));
        return;
    }
    drawLeaf(leaf, text, m, alpha);
}

void SdlCanvas::drawLeaf(const Leaf& leaf, const std::string& text, const Matrix& m, double alpha) {
    Matrix px = outputMatrix() * m;
    if (!measuring_) ++stats_.leaves;
    Mesh mesh;
    switch (leaf.kind) {
        case LeafKind::Picture:
            if (outside(px.box(leaf.box))) break;  // not rasterised for nothing either
            if (pictureMesh(leaf, px, alpha, false, mesh)) submit(mesh);
            break;
        case LeafKind::Text:
            if (textMesh(leaf, text, px, alpha, false, mesh)) submit(mesh);
            break;
        case LeafKind::Rect:
        case LeafKind::Ellipse:
            if (outside(px.box(grow(leaf.box, leaf.strokeWidth / 2 + 2)))) break;
            if (fillOnTarget(leaf, px, alpha)) break;
            if (!shapeTexture(leaf, px, alpha, mesh)) shapeMesh(leaf, px, alpha, mesh);
            submit(mesh);
            break;
        case LeafKind::None: break;
    }
}

namespace {

// Blends one colour over a rectangle of an ARGB8888 surface exactly as SDL's software blit of a
// texture of that colour does, four pixels at a time. A texture of alpha a: each channel
// (s·a >> 8) + (d·(255 - a) >> 8), the alpha as if s were 255. Faded (alpha mod below 255, so
// a = its alpha × mod / 255): s·a / 255 + d·(255 - a) / 255, the alpha a + dA·(255 - a) / 255.
void blendRect(SDL_Surface* s, const SDL_Rect& r, Uint32 argb, Uint8 mod) {
    const bool faded = mod != 255;
    const unsigned a = faded ? (argb >> 24) * mod / 255 : argb >> 24;
    std::uint16_t k[4];
    for (int c = 0; c < 3; ++c) {
        unsigned v = (argb >> (8 * c)) & 0xff;
        k[c] = std::uint16_t(faded ? (a < 255 ? v * a / 255 : v) : (v * a) >> 8);
    }
    k[3] = std::uint16_t(faded ? a : (255 * a) >> 8);
    const std::uint16_t m = std::uint16_t(255 - a);
    // t / 255 for t up to 255²: (t + 1 + (t >> 8)) >> 8.
    auto part = [faded](unsigned t) { return faded ? (t + 1 + (t >> 8)) >> 8 : t >> 8; };
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::size_t(y) * s->pitch) + r.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i mm = _mm_set1_epi16(short(m)), one = _mm_set1_epi16(faded ? 1 : 0);
        const __m128i kk = _mm_setr_epi16(short(k[0]), short(k[1]), short(k[2]), short(k[3]), short(k[0]), short(k[1]),
                                          short(k[2]), short(k[3]));
        const __m128i zero = _mm_setzero_si128();
        auto lanes = [&](__m128i d) {
            __m128i t = _mm_mullo_epi16(d, mm);
            if (faded) t = _mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8));
            return _mm_add_epi16(_mm_srli_epi16(t, 8), kk);
        };
        for (; x + 4 <= r.w; x += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i lo = lanes(_mm_unpacklo_epi8(d, zero)), hi = lanes(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < r.w; ++x) {
            Uint32 d = row[x], out = 0;
            for (int c = 0; c < 4; ++c) out |= Uint32(part(((d >> (8 * c)) & 0xff) * m) + k[c]) << (8 * c);
            row[x] = out;
        }
    }
}

}  // namespace

bool SdlCanvas::fillOnTarget(const Leaf& leaf, const Matrix& px, double alpha) {
    // A plain rectangle of one colour (no outline, square corners) lying on whole pixels,
    // unturned, over a software target: blended straight into its pixels.
    if (!drawsStraight() || !target_ || target_->format->format != SDL_PIXELFORMAT_ARGB8888 || leaf.kind != LeafKind::Rect)
        return false;
    if ((leaf.strokeWidth > 0 && (leaf.stroke & 0xff)) || leaf.radius > 0 || px.b != 0 || px.c != 0) return false;
    const Rect on = px.box(leaf.box);
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (!whole(on.x) || !whole(on.y) || !whole(on.w) || !whole(on.h)) return false;
    // The pixels the shape's own texture (transparent at its margins, so blended) would give: its
    // fill as rasterised, copied when opaque, blended otherwise.
    const Uint32 fill = (leaf.fill & 0xff) ? rasterisedFill(leaf.fill) : 0;
    const Uint8 mod = alphaByte(alpha);
    SDL_Rect box{int(std::lround(on.x)), int(std::lround(on.y)), int(std::lround(on.w)), int(std::lround(on.h))};
    SDL_Rect within = clips_.empty() ? SDL_Rect{0, 0, outW_, outH_} : clips_.back(), cut{0, 0, 0, 0};
    SDL_Rect surface{0, 0, target_->w, target_->h};
    if (!SDL_IntersectRect(&box, &within, &cut) || !SDL_IntersectRect(&cut, &surface, &cut)) return true;
    if (touched_.w > 0 && touched_.h > 0) SDL_UnionRect(&touched_, &cut, &touched_);
    else touched_ = cut;
    if (measuring_) return true;
    if (fill >> 24 == 0) return true;
    SDL_RenderFlush(renderer_);  // what was queued lies under it
    if (SDL_MUSTLOCK(target_)) SDL_LockSurface(target_);
    if (fill >> 24 == 0xff && mod == 255)
        SDL_FillRect(target_, &cut, fill);
    else
        blendRect(target_, cut, fill, mod);
    ++stats_.blendedStraight;
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return true;
}


void SdlCanvas::drawHalo(const Leaf& leaf, const std::string& text, const Matrix& m, double alpha,
                         const display::Glow& glow) {
    if (alpha <= 0 || leaf.box.empty()) return;
    if (recording_) {
        Op op{Op::Halo, &leaf, text, m, alpha, glow, {}, {}};
        ops_.push_back(std::move(op));
        return;
    }
    drawLeafHalo(leaf, text, m, alpha, glow);
}

void SdlCanvas::drawLeafHalo(const Leaf& leaf, const std::string& text, const Matrix& m, double alpha,
                             const display::Glow& glow) {
    Matrix px = outputMatrix() * m;
    Mesh shape;
    switch (leaf.kind) {
        case LeafKind::Picture:
            if (pictureMesh(leaf, px, 1.0, true, shape)) drawGlow(leaf, shape, glow, alpha);
            break;
        case LeafKind::Text:
            if (textMesh(leaf, text, px, 1.0, true, shape)) drawGlow(leaf, shape, glow, alpha);
            break;
        case LeafKind::Rect:
        case LeafKind::Ellipse:
            shapeMesh(leaf, px, alpha, shape);
            drawGlow(leaf, shape, glow, 1.0);  // the mesh's colours carry the alpha already
            break;
        case LeafKind::None: break;
    }
}

// --- redrawing what changed ---------------------------------------------------------------------

bool SdlCanvas::Op::sameAs(const Op& o) const {
    auto same = [](const Matrix& a, const Matrix& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    };
    // The leaf is compared by address, not by content: a leaf edited in place looks unchanged
    // until invalidate() is called. The clip an op was drawn under is not part of this test;
    // clipsMatch() checks it.
    return kind == o.kind && leaf == o.leaf && alpha == o.alpha && same(m, o.m) && text == o.text &&
           (kind != Halo || (glow.color == o.glow.color && glow.blur == o.glow.blur && glow.strength == o.glow.strength)) &&
           (kind != Push || (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h));
}

// Equal ops hash equally, as the comparison requires. Glow and clip are left out, so ops that
// differ just in those share a bucket and sameAs() tells them apart.
std::size_t SdlCanvas::Op::hash() const {
    std::size_t h = std::hash<const void*>()(leaf) ^ (std::size_t(kind) << 1);
    auto mix = [&h](double v) { h = h * 1099511628211u ^ std::hash<double>()(v); };
    mix(m.a), mix(m.b), mix(m.c), mix(m.d), mix(m.tx), mix(m.ty), mix(alpha);
    return h ^ std::hash<std::string>()(text);
}

void SdlCanvas::setFrames(Frames frames) {
    // A change of mode can change where the last frame is kept, so the old op list no longer
    // describes the target.
    frames_ = frames;
    invalidate();
}

void SdlCanvas::invalidate() {
    // Stays set until finishFrame() has painted a whole frame; with no ops left to match, that
    // frame also rebuilds every op's bounds.
    whole_ = true;
    drawn_.clear();
}

void SdlCanvas::replay(const std::vector<Op>& ops, const SDL_Rect* only, const std::vector<char>* hidden) {
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        switch (op.kind) {
            case Op::Push: pushClip(op.clip, op.m); break;
            case Op::Pop: popClip(); break;
            case Op::Draw:
            case Op::Halo:
                if (only && !SDL_HasIntersection(&op.bounds, only)) break;
                if (hidden && (*hidden)[i]) break;
                if (op.kind == Op::Draw)
                    drawLeaf(*op.leaf, op.text, op.m, op.alpha);
                else
                    drawLeafHalo(*op.leaf, op.text, op.m, op.alpha, op.glow);
                break;
        }
    }
}

SDL_Rect SdlCanvas::coverOf(const Op& op) {
    if (op.kind != Op::Draw || op.leaf->kind != LeafKind::Picture || op.alpha < 1) return SDL_Rect{};
    const Matrix px = outputMatrix() * op.m;
    if (!(px.b == 0 && px.c == 0 && px.a > 0 && px.d > 0)) return SDL_Rect{};
    const Leaf& leaf = *op.leaf;
    const double ex = px.a * leaf.box.w, ey = px.d * leaf.box.h;
    if (ex * ey * 16 < double(outW_) * outH_) return SDL_Rect{};  // too small to hide much
    // The texture pictureMesh draws it from, laid where it lays it.
    const int w = std::clamp(int(std::lround(ex)), 1, maxTexture_), h = std::clamp(int(std::lround(ey)), 1, maxTexture_);
    SDL_Rect part{};
    SDL_Texture* tex = pictures_.find(leaf.picture + '|' + std::to_string(w) + 'x' + std::to_string(h), &part);
    SDL_BlendMode mode;
    if (!tex || SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_NONE) return SDL_Rect{};
    if (part.x != 0 || part.y != 0 || part.w != w || part.h != h) return SDL_Rect{};
    const Rect on = px.box(leaf.box);
    SDL_Rect r{int(std::floor(on.x + 1e-6)), int(std::floor(on.y + 1e-6)), w, h}, cut{};
    if (!SDL_IntersectRect(&r, &op.clipAt, &cut)) return SDL_Rect{};
    return cut;
}

std::vector<char> SdlCanvas::hiddenOps(std::vector<Op>& ops, bool boundsKnown) {
    std::vector<char> hidden(ops.size(), 0);
    std::vector<SDL_Rect> covers;  // of the ops after the one looked at
    auto inside = [](const SDL_Rect& r, const SDL_Rect& c) {
        return r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h;
    };
    for (std::size_t i = ops.size(); i-- > 0;) {
        Op& op = ops[i];
        if (op.kind != Op::Draw && op.kind != Op::Halo) continue;
        if (!covers.empty()) {
            if (!boundsKnown) {
                clips_.assign(1, op.clipAt);  // the clip it is drawn within
                op.bounds = measure(op);
                clips_.clear();
            }
            if (op.bounds.w > 0 && op.bounds.h > 0)
                for (const SDL_Rect& c : covers)
                    if (inside(op.bounds, c)) {
                        hidden[i] = 1;
                        ++stats_.hidden;
                        break;
                    }
            if (hidden[i]) continue;
        }
        SDL_Rect c = coverOf(op);
        if (c.w > 0 && c.h > 0 && covers.size() < 4) covers.push_back(c);
    }
    return hidden;
}

// Runs the real drawing code with submit() stopping short of the renderer, so the bounds cannot
// drift from what is drawn. It needs the op's clip in force. Textures made on the way stay cached
// for the repaint that follows.
SDL_Rect SdlCanvas::measure(const Op& op) {
    measuring_ = true;
    touched_ = SDL_Rect{0, 0, 0, 0};
    if (op.kind == Op::Draw) drawLeaf(*op.leaf, op.text, op.m, op.alpha);
    if (op.kind == Op::Halo) drawLeafHalo(*op.leaf, op.text, op.m, op.alpha, op.glow);
    measuring_ = false;
    return touched_;
}

void SdlCanvas::finishFrame() {
    if (!recording_) return;
    recording_ = false;
    std::vector<Op> ops = std::move(ops_);
    ops_.clear();
    const SDL_Rect output{0, 0, outW_, outH_};

    // Every drawing op's bounds, in output pixels within its clip: inherited from the same op of
    // the last frame, measured for the others. Those others and the last frame's ops with no
    // match are what changed.
    std::vector<SDL_Rect> damage;
    auto addDamage = [&](SDL_Rect r) {
        SDL_Rect on;
        if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &output, &on)) return;
        damage.push_back(on);
    };
    bool whole = whole_ || mode_ == Frames::Full;
    {
        std::unordered_map<std::size_t, std::vector<int>> byHash;
        std::vector<char> matched(drawn_.size(), 0);
        if (!whole)
            for (int i = 0; i < int(drawn_.size()); ++i)
                if (drawn_[i].kind == Op::Draw || drawn_[i].kind == Op::Halo) byHash[drawn_[i].hash()].push_back(i);
        std::unordered_map<std::size_t, std::size_t> cursor;
        int last = -1;
        // The clip boxes in force while recording, to measure ops within them.
        for (Op& op : ops) {
            if (op.kind == Op::Push) {
                pushClip(op.clip, op.m);
                continue;
            }
            if (op.kind == Op::Pop) {
                popClip();
                continue;
            }
            int found = -1;
            if (!whole) {
                std::size_t h = op.hash();
                auto it = byHash.find(h);
                if (it != byHash.end()) {
                    std::size_t& c = cursor[h];
                    while (c < it->second.size() && it->second[c] <= last) ++c;
                    for (std::size_t k = c; k < it->second.size(); ++k)
                        if (drawn_[it->second[k]].sameAs(op) && clipsMatch(drawn_[it->second[k]])) {
                            found = it->second[k];
                            c = k + 1;
                            break;
                        }
                }
            }
            op.clipAt = clips_.empty() ? output : clips_.back();
            if (found >= 0) {
                op.bounds = drawn_[found].bounds;
                matched[found] = 1;
                last = found;
            } else {
                op.bounds = whole ? SDL_Rect{} : measure(op);
                if (!whole) addDamage(op.bounds);
            }
        }
        while (!clips_.empty()) popClip();
        for (std::size_t i = 0; i < drawn_.size(); ++i)
            if (!matched[i] && (drawn_[i].kind == Op::Draw || drawn_[i].kind == Op::Halo)) addDamage(drawn_[i].bounds);
    }

    if (whole) {
        // Everything, measuring each op as it is drawn for the next frame's comparison.
        SDL_SetRenderDrawColor(renderer_, Uint8(clear_ >> 24), Uint8(clear_ >> 16), Uint8(clear_ >> 8), Uint8(clear_));
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const std::vector<char> hidden = hiddenOps(ops, false);
        for (std::size_t i = 0; i < ops.size(); ++i) {
            Op& op = ops[i];
            if (op.kind == Op::Push) pushClip(op.clip, op.m);
            else if (op.kind == Op::Pop) popClip();
            else if (!hidden[i]) {  // (a hidden op was measured)
                touched_ = SDL_Rect{0, 0, 0, 0};
                if (op.kind == Op::Draw) drawLeaf(*op.leaf, op.text, op.m, op.alpha);
                else drawLeafHalo(*op.leaf, op.text, op.m, op.alpha, op.glow);
                op.bounds = touched_;
            }
        }
        while (!clips_.empty()) popClip();
        stats_.redrawnPixels += long(outW_) * outH_;
        whole_ = false;
        drawnRects_.assign(1, output);
    } else {
        // Overlapping damage joined, and at most a few rectangles (else their union).
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < damage.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < damage.size(); ++j)
                    if (SDL_HasIntersection(&damage[i], &damage[j])) {
                        SDL_UnionRect(&damage[i], &damage[j], &damage[i]);
                        damage.erase(damage.begin() + long(j));
                        merged = true;
                        break;
                    }
        }
        if (damage.size() > 8) {
            for (std::size_t i = 1; i < damage.size(); ++i) SDL_UnionRect(&damage[0], &damage[i], &damage[0]);
            damage.resize(1);
        }
        drawnRects_ = damage;
        const std::vector<char> hidden = damage.empty() ? std::vector<char>() : hiddenOps(ops, true);
        for (const SDL_Rect& d : damage) {
            clips_.assign(1, d);  // the base clip: pushes within it only narrow it
            SDL_RenderSetClipRect(renderer_, &d);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, Uint8(clear_ >> 24), Uint8(clear_ >> 16), Uint8(clear_ >> 8), Uint8(clear_));
            SDL_RenderFillRect(renderer_, &d);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            replay(ops, &d, &hidden);
            clips_.clear();
            SDL_RenderSetClipRect(renderer_, nullptr);
            stats_.redrawnPixels += long(d.w) * d.h;
        }
    }
    ++stats_.frames;
    drawn_ = std::move(ops);
}

// An op's stored bounds were cut to the clip of that time, so they can be reused only under the
// same clip.
bool SdlCanvas::clipsMatch(const Op& old) const {
    SDL_Rect now = clips_.empty() ? SDL_Rect{0, 0, outW_, outH_} : clips_.back();
    return old.clipAt.x == now.x && old.clipAt.y == now.y && old.clipAt.w == now.w && old.clipAt.h == now.h;
}

SDL_Texture* SdlCanvas::upload(SDL_Surface* s, bool silhouette, SDL_Rect* part) {
    if (silhouette) whiten(s);
    // In the output's own pixel format the software renderer's blits take their fast paths.
    Surface own;
    if (s->format->format != textureFormat_) {
        own.reset(SDL_ConvertSurfaceFormat(s, textureFormat_, 0));
        if (own) s = own.get();
    }
    Surface cut;
    if (part) {
        *part = SDL_Rect{0, 0, s->w, s->h};
        SDL_Rect ink = inked(s);
        if (ink.w <= 0 || ink.h <= 0) ink = SDL_Rect{0, 0, 1, 1};  // nothing at all: one transparent pixel
        // Worth it when a tenth or more of the pixels go: those would be blended for nothing.
        if (std::size_t(ink.w) * ink.h * 10 <= std::size_t(s->w) * s->h * 9) {
            cut.reset(SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + std::size_t(ink.y) * s->pitch +
                                                             ink.x * 4,
                                                         ink.w, ink.h, 32, s->pitch, s->format->format));
            if (cut) {
                s = cut.get();
                *part = ink;
            }
        }
    }
    SDL_Texture* t = nullptr;
    if (target_ && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // Over a software target, textures the canvas can read back (a software renderer's
        // streaming texture is its pixels): those it blends itself (blitOnTarget).
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (t) {
        // SDL's blit is quick over pixels wholly clear or opaque and slow over the others: it
        // keeps the textures that are mostly neither.
        std::size_t partial = 0;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch);
            for (int x = 0; x < s->w; ++x) partial += Uint8((row[x] >> 24) + 1) > 1;
        }
        translucent_[t] = partial * 4 > std::size_t(s->w) * s->h;
    }
    if (!t) t = SDL_CreateTextureFromSurface(renderer_, s);
    // A texture with no transparent pixel is copied rather than blended (the alpha of the leaf
    // still applies: SDL blends a texture with an alpha mod below 255 whatever its mode).
    if (t) SDL_SetTextureBlendMode(t, opaque(s) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return t;
}

namespace {

// Blends an ARGB8888 texture's pixels over an ARGB8888 surface exactly as SDL's software blit of
// a blended texture does (no colour or alpha mod): where its alpha a is 0 the surface is left,
// where 255 the texture copied, else each channel (s·a >> 8) + (d·(255 - a) >> 8) and the alpha
// as if s were 255; four pixels at a time.
void blendPixels(const Uint32* src, int srcPitch, Uint32* dst, int dstPitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const Uint32* in = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(src) + std::size_t(y) * srcPitch);
        Uint32* out = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(dst) + std::size_t(y) * dstPitch);
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
        auto half = [&](__m128i s, __m128i d) {
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            __m128i sw = _mm_or_si128(s, alphaLanes);  // the alpha blended as if the source's were 255
            __m128i r = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sw, a), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
            __m128i opaque = _mm_cmpeq_epi16(a, full), clear = _mm_cmpeq_epi16(a, zero);
            r = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, r));
            return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
        };
        const __m128i alphaBytes = _mm_set1_epi32(int(0xff000000u));
        for (; x + 4 <= w; x += 4) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            // Four pixels wholly clear (the middle of a vignette, the margins of a glow) leave the
            // frame as it is, four wholly opaque are copied: what the blend would give them.
            const __m128i alphas = _mm_and_si128(s, alphaBytes);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff) continue;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), s);
                continue;
            }
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
            __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < w; ++x) {
            Uint32 s = in[x], d = out[x], a = s >> 24;
            if (a == 0) continue;
            if (a == 255) {
                out[x] = s;
                continue;
            }
            Uint32 r = 0;
            for (int c = 0; c < 4; ++c) {
                Uint32 sc = c == 3 ? 255 : (s >> (8 * c)) & 0xff, dc = (d >> (8 * c)) & 0xff;
                r |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << (8 * c);
            }
            out[x] = r;
        }
    }
}

// The same for a texture faded by an alpha mod below 255, as SDL's blit of it does (the texture's
// alpha a = its own × mod / 255; each channel s·a / 255 + d·(255 - a) / 255, the alpha
// a + dA·(255 - a) / 255), four pixels at a time.
void blendFadedPixels(const Uint32* src, int srcPitch, Uint32* dst, int dstPitch, int w, int h, Uint8 mod) {
    // t / 255 for t up to 255²: (t + 1 + (t >> 8)) >> 8.
    auto div255 = [](unsigned t) { return (t + 1 + (t >> 8)) >> 8; };
    for (int y = 0; y < h; ++y) {
        const Uint32* in = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(src) + std::size_t(y) * srcPitch);
        Uint32* out = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(dst) + std::size_t(y) * dstPitch);
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
        const __m128i mods = _mm_set1_epi16(short(mod));
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
        auto div = [&](__m128i t) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8); };
        auto half = [&](__m128i s, __m128i d) {
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            a = div(_mm_mullo_epi16(a, mods));
            __m128i sw = _mm_or_si128(s, alphaLanes);  // the alpha blended as if the source's were 255
            return _mm_add_epi16(div(_mm_mullo_epi16(sw, a)), div(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
        };
        for (; x + 4 <= w; x += 4) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
            __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < w; ++x) {
            Uint32 s = in[x], d = out[x], a = div255((s >> 24) * mod), r = 0;
            for (int c = 0; c < 4; ++c) {
                Uint32 sc = c == 3 ? 255 : (s >> (8 * c)) & 0xff, dc = (d >> (8 * c)) & 0xff;
                r |= (div255(sc * a) + div255(dc * (255 - a))) << (8 * c);
            }
            out[x] = r;
        }
    }
}

}  // namespace

bool SdlCanvas::blitOnTarget(const Mesh& mesh, const SDL_Rect& within) {
    // One upright quad of a whole texture laid 1:1 on whole pixels, not tinted: blended when it
    // is mostly translucent, or faded whatever it holds (SDL's blit of a faded texture is slow).
    if (!drawsStraight() || !target_ || !mesh.tex || mesh.v.size() != 4 || mesh.idx.size() != 6) return false;
    const SDL_Vertex& a = mesh.v[0];
    const SDL_Vertex& c = mesh.v[2];
    const Uint8 mod = a.color.a;
    for (const SDL_Vertex& v : mesh.v)
        if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != mod) return false;
    if (a.tex_coord.x != 0 || a.tex_coord.y != 0 || c.tex_coord.x != 1 || c.tex_coord.y != 1) return false;
    if (a.position.x != std::floor(a.position.x) || a.position.y != std::floor(a.position.y)) return false;
    SDL_BlendMode mode;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    auto translucent = translucent_.find(mesh.tex);
    if (translucent == translucent_.end() || (mod == 255 && !translucent->second)) return false;
    // An opaque texture (not blended) faded is blended by its alpha mod, as submit has SDL do.
    if (SDL_GetTextureBlendMode(mesh.tex, &mode) != 0 ||
        !(mode == SDL_BLENDMODE_BLEND || (mod < 255 && mode == SDL_BLENDMODE_NONE)))
        return false;
    if (SDL_QueryTexture(mesh.tex, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    if (c.position.x - a.position.x != tw || c.position.y - a.position.y != th) return false;
    if (mesh.v[1].position.x != c.position.x || mesh.v[1].position.y != a.position.y) return false;
    SDL_Rect box{int(a.position.x), int(a.position.y), tw, th}, cut{0, 0, 0, 0};
    SDL_Rect surface{0, 0, target_->w, target_->h};
    if (!SDL_IntersectRect(&box, &within, &cut) || !SDL_IntersectRect(&cut, &surface, &cut)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(mesh.tex, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_);  // what was queued lies under it
    if (SDL_MUSTLOCK(target_)) SDL_LockSurface(target_);
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                      std::size_t(cut.y - box.y) * pitch) + (cut.x - box.x);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + std::size_t(cut.y) * target_->pitch) +
                cut.x;
    if (mod == 255)
        blendPixels(src, pitch, dst, target_->pitch, cut.w, cut.h);
    else if (mod > 0)
        blendFadedPixels(src, pitch, dst, target_->pitch, cut.w, cut.h, mod);
    ++stats_.blendedStraight;
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    SDL_UnlockTexture(mesh.tex);
    return true;
}

void SdlCanvas::mirror(SDL_Surface* s, bool flipX, bool flipY) {
    if (s->format->BytesPerPixel != 4) return;
    SDL_LockSurface(s);
    auto row = [s](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::size_t(y) * s->pitch); };
    if (flipX)
        for (int y = 0; y < s->h; ++y) std::reverse(row(y), row(y) + s->w);
    // Rows are swapped in pairs up to the middle: of five rows, 0 goes with 4 and 1 with 3, and
    // row 2 stays.
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
    SDL_UnlockSurface(s);
}

// The smallest rectangle holding every pixel whose alpha is not zero. Ink in columns 3 to 7 of
// rows 2 to 4 gives {3, 2, 5, 3}; with no ink the size is zero. Without an alpha channel, or with
// another pixel size, the whole surface counts as ink.
SDL_Rect SdlCanvas::inked(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask) return SDL_Rect{0, 0, s->w, s->h};
    Uint32 amask = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch);
        int first = 0;
        while (first < s->w && !(row[first] & amask)) ++first;
        if (first == s->w) continue;
        // The backward scan needs no lower bound: the row is known to have an inked pixel at
        // `first`.
        int last = s->w - 1;
        while (!(row[last] & amask)) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = y;
    }
    SDL_UnlockSurface(s);
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool SdlCanvas::opaque(SDL_Surface* s) {
    // For other pixel sizes the pixels are not looked at: no alpha mask means opaque, and a
    // surface with one is taken to be transparent somewhere.
    if (s->format->BytesPerPixel != 4 || !s->format->Amask) return !s->format->Amask;
    Uint32 amask = s->format->Amask;
    SDL_LockSurface(s);
    bool all = true;
    for (int y = 0; all && y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) {
                all = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return all;
}

bool SdlCanvas::pictureMesh(const Leaf& leaf, const Matrix& px, double alpha, bool silhouette, Mesh& out) {
    double ex = axisX(px) * leaf.box.w, ey = axisY(px) * leaf.box.h;
    if (ex < 0.01 || ey < 0.01) return false;
    int w = std::clamp(int(std::lround(ex)), 1, maxTexture_);
    int h = std::clamp(int(std::lround(ey)), 1, maxTexture_);
    // Unrotated, perhaps mirrored: the texture is made mirrored and laid on whole pixels 1:1.
    bool aligned = px.b == 0 && px.c == 0 && px.a != 0 && px.d != 0;
    // Turned or skewed: rasterised at that pose and laid 1:1 too, unless it keeps turning.
    if (!aligned && posedMesh(leaf, px, alpha, silhouette, out)) return true;
    bool flipX = aligned && px.a < 0, flipY = aligned && px.d < 0;
    std::string key = leaf.picture + '|' + std::to_string(w) + 'x' + std::to_string(h) + (silhouette ? "|s" : "") +
                      (flipX ? "|fx" : "") + (flipY ? "|fy" : "");
    SDL_Rect part{0, 0, w, h};
    SDL_Texture* tex = pictures_.find(key, &part);
    if (!tex) {
        Surface s = svgs_.rasterise(leaf.picture, w, h);
        if (!s) return false;
        if (flipX || flipY) mirror(s.get(), flipX, flipY);
        tex = keepPicture(key, s.get(), silhouette, &part);
        if (!tex) return false;
    }
    out.tex = tex;
    out.key = key;
    SDL_Color c{255, 255, 255, alphaByte(alpha)};
    if (aligned) {
        // The texture holds the part of the picture that is not transparent: its place on screen.
        Rect on = px.box(leaf.box);
        double left = std::floor(on.x + 1e-6), top = std::floor(on.y + 1e-6);
        out.quad(Matrix{}, Rect{left + part.x, top + part.y, double(part.w), double(part.h)}, c, part.w, part.h);
    } else {
        const Rect& b = leaf.box;
        out.quad(px, Rect{b.x + b.w * part.x / w, b.y + b.h * part.y / h, b.w * part.w / w, b.h * part.h / h}, c);
    }
    return true;
}

SDL_Texture* SdlCanvas::keepPicture(const std::string& key, SDL_Surface* s, bool silhouette, SDL_Rect* part) {
    SDL_Texture* tex = upload(s, silhouette, part);
    if (!tex) return nullptr;
    pictures_.add(key, tex, stats_.evicted, *part);
    ++stats_.rasterised;
    return tex;
}

int SdlCanvas::uploadAhead(const std::vector<Raster>& upright, const std::vector<PosedRaster>& posed, int most) {
    // The keys pictureMesh and posedMesh give these pictures, drawn as the view will draw them.
    std::vector<std::string> keys;
    for (const PosedRaster& p : posed) keys.push_back(p.key);
    for (const Raster& r : upright) keys.push_back(r.picture + '|' + std::to_string(r.w) + 'x' + std::to_string(r.h));
    // Each made once while the views ahead stay the same, within two thirds of the budget (the
    // rest for the view shown, whose textures are younger than those of views left): what the
    // cache drops again is not made anew at every look.
    std::size_t signature = keys.size();
    for (const std::string& k : keys) signature = signature * 1099511628211u ^ std::hash<std::string>()(k);
    if (signature != ahead_.signature) ahead_ = Ahead{signature, {}, 0};
    int made = 0;
    for (std::size_t i = 0; i < keys.size() && made < most; ++i) {
        const bool isPosed = i < posed.size();
        const int w = isPosed ? posed[i].w : upright[i - posed.size()].w;
        const int h = isPosed ? posed[i].h : upright[i - posed.size()].h;
        const std::size_t bytes = std::size_t(w) * h * 4;
        if (ahead_.bytes + bytes > pictures_.budget() / 3 * 2) break;
        if (ahead_.made.count(keys[i]) || pictures_.find(keys[i])) continue;
        Surface s = isPosed ? svgs_.takePosed(keys[i]) : svgs_.takeReady(upright[i - posed.size()]);
        SDL_Rect part{0, 0, w, h};
        if (!s || !keepPicture(keys[i], s.get(), false, &part)) continue;
        if (isPosed) ++stats_.posed;
        ++stats_.uploadedAhead, ++made;
        ahead_.made.insert(keys[i]);
        ahead_.bytes += bytes;
    }
    return made;
}

bool posedRaster(const Leaf& leaf, const Matrix& px, int maxTexture, PosedRaster& out) {
    const Rect on = px.box(leaf.box);
    if (!(on.w >= 1 && on.h >= 1) || on.w > maxTexture || on.h > maxTexture) return false;
    // On whole pixels, the pose's offset within its first pixel kept to an eighth of a pixel.
    const double left = std::floor(on.x), top = std::floor(on.y);
    const double fx = std::round((on.x - left) * 8) / 8, fy = std::round((on.y - top) * 8) / 8;
    Matrix m = px;
    m.tx += fx - on.x;  // the box's left edge at fx of the texture
    m.ty += fy - on.y;
    const int w = std::min(int(std::ceil(fx + on.w)), maxTexture), h = std::min(int(std::ceil(fy + on.h)), maxTexture);
    char pose[160];
    std::snprintf(pose, sizeof pose, "|pose %.4f %.4f %.4f %.4f %.3f %.3f %dx%d", m.a, m.b, m.c, m.d, fx, fy, w, h);
    out = PosedRaster{leaf.picture, w, h, leaf.box, m, leaf.picture + pose};
    return true;
}

bool SdlCanvas::posedMesh(const Leaf& leaf, const Matrix& px, double alpha, bool silhouette, Mesh& out) {
    PosedRaster pr;
    if (!posedRaster(leaf, px, maxTexture_, pr)) return false;
    const Rect on = px.box(leaf.box);
    const double left = std::floor(on.x), top = std::floor(on.y);
    const int w = pr.w, h = pr.h;
    const Matrix& m = pr.m;
    const std::string key = pr.key + (silhouette ? "|s" : "");
    SDL_Rect part{0, 0, w, h};
    SDL_Texture* tex = pictures_.find(key, &part);
    if (!tex) {
        // A picture asking for a new pose frame after frame is turning: drawn from its upright
        // texture by triangles until it rests, not rasterised anew every frame.
        Turning& t = turning_[leaf.picture];
        if (t.frame != frameNo_) t.streak = t.frame == frameNo_ - 1 ? t.streak + 1 : 1;
        t.frame = frameNo_;
        if (t.streak > 2) return false;
        Surface s = silhouette ? nullptr : svgs_.takePosed(key);
        if (!s) s = svgs_.rasterisePosed(leaf.picture, w, h, leaf.box, m);
        if (!s) return false;
        tex = keepPicture(key, s.get(), silhouette, &part);
        if (!tex) return false;
        ++stats_.posed;
    }
    out.tex = tex;
    out.key = key;
    out.quad(Matrix{}, Rect{left + part.x, top + part.y, double(part.w), double(part.h)},
             SDL_Color{255, 255, 255, alphaByte(alpha)}, part.w, part.h);
    return true;
}

// Returns a font owned by the canvas, or null. Use it before the next call, which may close the
// open fonts to make room.
TTF_Font* SdlCanvas::font(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() >= 48) {  // sizes seen during a zoom; keep the set small
        // Texts already rendered are not affected: their textures no longer need the font.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    auto open = [&](const std::string& file) -> TTF_Font* {
        // A file that failed once is not tried again, at this size or another.
        if (file.empty() || failedFonts_.count(file)) return nullptr;
        std::string path = lib_.root + "/" + file;
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
        if (!f) {
            failedFonts_.insert(file);  // one report; its text fields fall back or stay empty
            std::fprintf(stderr, "text: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
        }
        return f;
    };
    TTF_Font* f = bold ? open(lib_.boldFont) : nullptr;
    if (!f) {
        f = open(lib_.font);
        // The style sticks to the font object, which is why `bold` is part of the key: the regular
        // face at the same size is a separate object.
        if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);  // no bold face: SDL_ttf emboldens
    }
    if (!f) return nullptr;
    return fonts_[key] = f;
}

bool SdlCanvas::textMesh(const Leaf& leaf, const std::string& text, const Matrix& px, double alpha, bool silhouette,
                         Mesh& out) {
    const auto& st = leaf.style;
    if (text.empty() || st.size <= 0) return false;
    double ky = axisY(px);
    if (ky < 0.01 || axisX(px) < 0.001) return false;
    int size = std::clamp(int(std::lround(st.size * ky)), 1, 512);
    Rgba color = silhouette ? 0xffffffff : st.color;
    int align = int(st.align);
    // The glyphs are rendered at the vertical scale. Unrotated, the texture is laid 1:1 on whole
    // pixels, so one squeezed or stretched horizontally (a clip scaled more one way than the
    // other, a window that is not 5:3) is made at its width on screen: `widthOf` the rendered one.
    const bool aligned = px.b == 0 && px.c == 0 && px.a > 0 && px.d > 0;
    const double squeeze = aligned ? px.a / px.d : 1;
    auto widthOf = [&](int tw) { return std::clamp(int(std::lround(tw * squeeze)), 1, maxTexture_); };
    std::string key = std::to_string(size) + '|' + std::to_string(color >> 8) + '|' + std::to_string(st.bold) + '|' +
                      std::to_string(align) + '|' + text;
    if (std::abs(squeeze - 1) > 1e-9) {
        char k[32];
        std::snprintf(k, sizeof k, "|x%.6f", squeeze);
        key.insert(0, k);
    }
    SDL_Rect natural{};  // the size the text was rendered at, before any squeeze
    SDL_Texture* tex = texts_.find(key, &natural);
    if (!tex) {
        TTF_Font* f = font(size, st.bold);
        if (!f) return false;
        SDL_Color c{Uint8(color >> 24), Uint8(color >> 16), Uint8(color >> 8), 255};
        SDL_Surface* s;
        if (text.find('\n') != std::string::npos) {
            const int wrapAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
            TTF_SetFontWrappedAlign(f, wrapAlign[align]);
            s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, 0);  // 0: break at newlines only
        } else {
            s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
        }
        if (!s) return false;
        natural = SDL_Rect{0, 0, s->w, s->h};
        if (int pw = widthOf(s->w); pw != s->w) {
            SDL_Surface* wide = resampleWidth(s, pw);
            SDL_FreeSurface(s);
            s = wide;
            if (!s) return false;
        }
        tex = upload(s, false);
        SDL_FreeSurface(s);
        if (!tex) return false;
        texts_.add(key, tex, stats_.evicted, natural);
        ++stats_.textsRendered;
    }
    int pw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &pw, &th);
    // The texture is at the output's vertical scale; in the leaf's units it is size/pixels smaller
    // (its width in the leaf's units is that of the text as rendered, before any squeeze).
    const int tw = natural.w;
    double unit = st.size / size, w = tw * unit, h = th * unit;
    const Rect& b = leaf.box;
    const double gutter = 2;  // between a text field's edge and its text
    double x = b.x + gutter;
    if (st.align == display::TextStyle::Align::Center) x = b.x + (b.w - w) / 2;
    if (st.align == display::TextStyle::Align::Right) x = b.x + b.w - gutter - w;
    double y = b.y + (b.h - h) / 2;
    out.tex = tex;
    out.key = key;
    out.quad(px, Rect{x, y, w, h}, SDL_Color{255, 255, 255, alphaByte((color & 0xff) / 255.0 * alpha)}, pw, th);
    return true;
}

SDL_Surface* SdlCanvas::resampleWidth(SDL_Surface* s, int w) {
    // Each new column the average of the old ones it covers (weighted by how much of each, and by
    // alpha, so that transparent pixels lend no colour): no column is skipped however narrow.
    Surface src(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!src || !out) {
        if (out) SDL_FreeSurface(out);
        return nullptr;
    }
    const double step = double(src->w) / w;
    for (int y = 0; y < src->h; ++y) {
        auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + std::size_t(y) * src->pitch);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + std::size_t(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            double from = x * step, to = std::min((x + 1) * step, double(src->w));
            double a = 0, r = 0, g = 0, b = 0;
            for (int i = int(from); i < to; ++i) {
                double cover = std::min(to, i + 1.0) - std::max(from, double(i));
                Uint32 p = in[i];
                double pa = (p >> 24) * cover;
                a += pa, r += ((p >> 16) & 0xff) * pa, g += ((p >> 8) & 0xff) * pa, b += (p & 0xff) * pa;
            }
            Uint32 pa = Uint32(std::lround(std::min(255.0, a / step)));
            row[x] = a > 0 ? pa << 24 | Uint32(std::lround(r / a)) << 16 | Uint32(std::lround(g / a)) << 8 |
                                 Uint32(std::lround(b / a))
                           : 0;
        }
    }
    return out;
}

namespace {

// SVG takes colour and opacity as separate attributes: 0x3366ccff for "fill" gives fill='#3366cc'
// fill-opacity='1.0000'.
std::string svgColour(Rgba c, const char* what) {
    char b[64];
    std::snprintf(b, sizeof b, " %s='#%06x' %s-opacity='%.4f'", what, unsigned(c >> 8), what, (c & 0xff) / 255.0);
    return b;
}

}  // namespace

Uint32 SdlCanvas::rasterisedFill(Rgba fill) {
    auto it = fills_.find(fill);
    if (it != fills_.end()) return it->second;
    // As shapeTexture draws it: the rasteriser's rounding of a translucent colour is its own.
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4' viewBox='0 0 4 4'><rect x='0' "
                      "y='0' width='4' height='4'" + svgColour(fill, "fill") + "/></svg>";
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    Surface s(IMG_LoadSizedSVG_RW(rw, 4, 4));
    SDL_RWclose(rw);
    Uint32 argb = (fill & 0xff) << 24 | fill >> 8;
    if (s) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (s) argb = static_cast<const Uint32*>(s->pixels)[std::size_t(2) * s->pitch / 4 + 2];
    if (fills_.size() > 64) fills_.clear();
    return fills_[fill] = argb;
}

bool SdlCanvas::shapeTexture(const Leaf& leaf, const Matrix& px, double alpha, Mesh& out) {
    // Unrotated shapes only (mirrored is the same shape): the texture is laid on whole pixels.
    if (!(px.b == 0 && px.c == 0 && px.a != 0 && px.d != 0)) return false;
    const double kx = std::abs(px.a), ky = std::abs(px.d);
    const Rect on = px.box(leaf.box);
    const Rect& b = leaf.box;
    bool stroked = leaf.strokeWidth > 0 && (leaf.stroke & 0xff) != 0;
    bool filled = (leaf.fill & 0xff) != 0;
    if (!stroked && !filled) return true;  // nothing to draw
    // In pixels, the shape's box put on whole pixels; its size kept to a quarter of a pixel.
    auto quarter = [](double v) { return std::round(v * 4) / 4; };
    double w = quarter(kx * b.w), h = quarter(ky * b.h);
    if (w <= 0 || h <= 0) return true;
    double stroke = stroked ? quarter(leaf.strokeWidth * (kx + ky) / 2) : 0;
    double r = leaf.kind == LeafKind::Rect ? std::min(leaf.radius, std::min(b.w, b.h) / 2) : 0;
    double rx = quarter(r * kx), ry = quarter(r * ky);
    int margin = int(std::ceil(stroke / 2)) + 1;  // the stroke's outer half and a pixel for its edge
    int tw = int(std::ceil(w)) + 2 * margin, th = int(std::ceil(h)) + 2 * margin;
    if (tw > maxTexture_ || th > maxTexture_) return false;
    char sizes[160];
    std::snprintf(sizes, sizeof sizes, "%d|%.2f|%.2f|%.2f|%.2f|%.2f|%08x|%08x", int(leaf.kind), w, h, stroke, rx, ry,
                  unsigned(filled ? leaf.fill : 0), unsigned(stroked ? leaf.stroke : 0));
    std::string key = std::string("#shape|") + sizes;
    SDL_Texture* tex = pictures_.find(key);
    if (!tex) {
        std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(tw) + "' height='" +
                          std::to_string(th) + "' viewBox='0 0 " + std::to_string(tw) + " " + std::to_string(th) + "'>";
        std::string paint = filled ? svgColour(leaf.fill, "fill") : std::string(" fill='none'");
        if (stroked) {
            char sw[48];
            std::snprintf(sw, sizeof sw, " stroke-width='%.2f'", stroke);
            paint += svgColour(leaf.stroke, "stroke") + sw;
        }
        char shape[256];
        if (leaf.kind == LeafKind::Rect)
            std::snprintf(shape, sizeof shape, "<rect x='%d' y='%d' width='%.2f' height='%.2f' rx='%.2f' ry='%.2f'",
                          margin, margin, w, h, rx, ry);
        else
            std::snprintf(shape, sizeof shape, "<ellipse cx='%.2f' cy='%.2f' rx='%.2f' ry='%.2f'", margin + w / 2,
                          margin + h / 2, w / 2, h / 2);
        svg += shape + paint + "/></svg>";
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
        Surface s(IMG_LoadSizedSVG_RW(rw, tw, th));
        SDL_RWclose(rw);
        if (!s || s->w != tw || s->h != th) return false;
        tex = upload(s.get(), false);
        if (!tex) return false;
        pictures_.add(key, tex, stats_.evicted);
        ++stats_.shapesRasterised;
    }
    double x0 = std::round(on.x) - margin, y0 = std::round(on.y) - margin;
    out.tex = tex;
    out.key = key;
    out.quad(Matrix{}, Rect{x0, y0, double(tw), double(th)}, SDL_Color{255, 255, 255, alphaByte(alpha)}, tw, th);
    return true;
}

// Builds the shape from triangles with softened edges. It serves halos, and shapes that
// shapeTexture() turns down, such as rotated ones.
void SdlCanvas::shapeMesh(const Leaf& leaf, const Matrix& px, double alpha, Mesh& out) {
    const Rect& b = leaf.box;
    // The larger of the two scales decides how finely curves are divided, so a stretched shape
    // stays smooth along its longer axis.
    double k = std::max(axisX(px), axisY(px));
    double half = leaf.strokeWidth / 2;
    bool stroked = leaf.strokeWidth > 0 && (leaf.stroke & 0xff) != 0;
    bool filled = (leaf.fill & 0xff) != 0;
    Rect outer = stroked ? grow(b, half) : b;
    Rect inner = stroked ? grow(b, -half) : b;
    // The stroke then covers the whole shape: it is drawn as one filled outline, and the fill
    // beneath it is left out.
    bool solidStroke = stroked && inner.empty();  // the outline is wider than the shape

    if (leaf.kind == LeafKind::Rect) {
        double r = std::min(leaf.radius, std::min(b.w, b.h) / 2);
        double rOuter = stroked ? r + half : r;
        // About one segment per two pixels of radius: an outer radius of 12 at scale 2 gives 12
        // segments a corner. Both outlines of a stroke get this same number, as band() pairs their
        // points.
        int perCorner = std::clamp(int(std::ceil(rOuter * k / 2)), 1, 16);
        if (filled && !solidStroke) out.fan(px, roundRect(b, r, perCorner), colorOf(leaf.fill, alpha));
        if (solidStroke) out.fan(px, roundRect(outer, rOuter, perCorner), colorOf(leaf.stroke, alpha));
        else if (stroked)
            out.band(px, roundRect(outer, rOuter, perCorner), roundRect(inner, std::max(r - half, 0.0), perCorner),
                     colorOf(leaf.stroke, alpha));
    } else {
        double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
        double perimeter = M_PI * (outer.w + outer.h) / 2 * k;
        // About one segment per four pixels of an approximate perimeter: an ellipse of 100 × 60 at
        // scale 1 has about 251 pixels and gets 62 points.
        int n = std::clamp(int(perimeter / 4), 16, 256);
        if (filled && !solidStroke) out.fan(px, ellipse(cx, cy, b.w / 2, b.h / 2, n), colorOf(leaf.fill, alpha));
        if (solidStroke) out.fan(px, ellipse(cx, cy, outer.w / 2, outer.h / 2, n), colorOf(leaf.stroke, alpha));
        else if (stroked)
            out.band(px, ellipse(cx, cy, outer.w / 2, outer.h / 2, n), ellipse(cx, cy, inner.w / 2, inner.h / 2, n),
                     colorOf(leaf.stroke, alpha));
    }
}

void SdlCanvas::drawGlow(const Leaf& leaf, const Mesh& shape, const display::Glow& glow, double alpha) {
    // A soft halo: the leaf's silhouette in the glow colour, copied around itself on three rings
    // out to the blur distance; where many copies overlap (near the leaf) the halo is densest.
    if (shape.v.empty() || glow.blur <= 0) return;
    double per = std::clamp(0.04 * glow.strength, 0.01, 1.0);
    SDL_Color c = colorOf(glow.color, alpha * per);
    double reach = glow.blur * (sx_ + sy_) / 2;
    Mesh halo;
    halo.tex = shape.tex;
    for (int ring = 1; ring <= 3; ++ring)
        for (int dir = 0; dir < 8; ++dir) {
            float dx = float(reach * ring / 3 * std::cos(dir * M_PI / 4));
            float dy = float(reach * ring / 3 * std::sin(dir * M_PI / 4));
            int base = int(halo.v.size());
            for (SDL_Vertex v : shape.v) {
                v.position.x += dx;
                v.position.y += dy;
                v.color = SDL_Color{c.r, c.g, c.b, Uint8(c.a * v.color.a / 255)};
                halo.v.push_back(v);
            }
            for (int i : shape.idx) halo.idx.push_back(base + i);
        }
    // What the halo is made of, where it lies within a pixel, and its colour.
    std::string key = "#halo|" + shape.key;
    float ox = std::floor(halo.v[0].position.x), oy = std::floor(halo.v[0].position.y);
    key.append(reinterpret_cast<const char*>(&c), sizeof c);
    for (const SDL_Vertex& v : shape.v) {
        const float at[2] = {v.position.x - ox, v.position.y - oy};
        key.append(reinterpret_cast<const char*>(at), sizeof at);
        key.append(reinterpret_cast<const char*>(&v.color.a), 1);
        key.append(reinterpret_cast<const char*>(&v.tex_coord), sizeof v.tex_coord);
    }
    char sizes[48];
    std::snprintf(sizes, sizeof sizes, "|%.4f", reach);
    key += sizes;
    if (!preparedHalo(leaf, halo, key)) submit(halo);
}

bool SdlCanvas::preparedHalo(const Leaf& leaf, const Mesh& halo, const std::string& key) {
    // SDL's software renderer blends each of the halo's layers pixel by pixel under a colour
    // modulation: some 20 µs a layer for an item's halo. So the layers are blended once into a
    // texture (cleared to the glow's colour, fully transparent, so that blending them there
    // gives that colour under their joint coverage) and the halo is from then on one blended
    // copy of it. A halo made anew frame after frame (fading, moving within a pixel) is drawn
    // layer by layer instead, as it would be made each frame for one draw.
    if (!software_ || halo.idx.empty()) return false;
    float x0 = halo.v[0].position.x, y0 = halo.v[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : halo.v) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    // Whole pixels around every layer, with a pixel to spare for the rasteriser's rounding.
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    const int w = int(std::ceil(x1)) + 1 - left, h = int(std::ceil(y1)) + 1 - top;
    if (w <= 0 || h <= 0 || w > maxTexture_ || h > maxTexture_) return false;
    Mesh copy;
    copy.quad(Matrix{}, Rect{double(left), double(top), double(w), double(h)}, SDL_Color{255, 255, 255, 255}, w, h);
    if (measuring_) {
        submit(copy);  // only its bounds are taken
        return true;
    }
    SDL_Rect part{0, 0, w, h};
    SDL_Texture* tex = pictures_.find(key, &part);
    if (!tex) {
        Turning& t = changingHalos_[&leaf];
        if (t.frame != frameNo_) t.streak = t.frame == frameNo_ - 1 ? t.streak + 1 : 1;
        t.frame = frameNo_;
        if (t.streak > 2) return false;
        tex = makeHalo(halo, left, top, w, h, &part);
        if (!tex) return false;
        pictures_.add(key, tex, stats_.evicted, part);
        ++stats_.halos;
    }
    Mesh out;
    out.tex = tex;
    out.quad(Matrix{}, Rect{double(left + part.x), double(top + part.y), double(part.w), double(part.h)},
             SDL_Color{255, 255, 255, 255}, part.w, part.h);
    submit(out);
    return true;
}

SDL_Texture* SdlCanvas::makeHalo(const Mesh& halo, int left, int top, int w, int h, SDL_Rect* part) {
    SDL_Texture* layers = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layers) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    Surface pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    bool ok = pixels && SDL_SetRenderTarget(renderer_, layers) == 0;
    if (ok) {
        const SDL_Color c = halo.v[0].color;  // every layer's
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // The same layers, moved by whole pixels: rasterised as they would be on the output.
        Mesh moved = halo;
        for (SDL_Vertex& v : moved.v) v.position.x -= float(left), v.position.y -= float(top);
        renderMesh(moved);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    }
    SDL_SetRenderTarget(renderer_, was);
    SDL_DestroyTexture(layers);
    // Switching targets forgets the clip: the one in force again.
    if (!clips_.empty()) {
        SDL_Rect use = clips_.back().w > 0 && clips_.back().h > 0 ? clips_.back() : SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &use);
    }
    return ok ? upload(pixels.get(), false, part) : nullptr;
}

void SdlCanvas::submit(const Mesh& mesh) {
    if (mesh.idx.empty()) return;
    // What the mesh can touch: its vertices' box, a pixel wider for rounding, within the clip.
    float x0 = mesh.v[0].position.x, y0 = mesh.v[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : mesh.v) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    SDL_Rect box{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, 0, 0};
    box.w = int(std::ceil(x1)) + 1 - box.x;
    box.h = int(std::ceil(y1)) + 1 - box.y;
    SDL_Rect within = clips_.empty() ? SDL_Rect{0, 0, outW_, outH_} : clips_.back(), cut{0, 0, 0, 0};
    if (SDL_IntersectRect(&box, &within, &cut)) {
        if (touched_.w > 0 && touched_.h > 0) SDL_UnionRect(&touched_, &cut, &touched_);
        else touched_ = cut;
    }
    if (measuring_) return;
    if (blitOnTarget(mesh, within)) return;
    renderMesh(mesh);
}

void SdlCanvas::renderMesh(const Mesh& mesh) {
    // An opaque texture is copied without blending, which ignores the vertices' alpha: faded, it
    // is blended for this draw (the command takes the mode as it is queued).
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    const bool faded = mesh.tex && std::any_of(mesh.v.begin(), mesh.v.end(), [](const SDL_Vertex& v) { return v.color.a < 255; }) &&
                       SDL_GetTextureBlendMode(mesh.tex, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
    if (faded) SDL_SetTextureBlendMode(mesh.tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, mesh.tex, mesh.v.data(), int(mesh.v.size()), mesh.idx.data(), int(mesh.idx.size()));
    if (faded) {
        SDL_RenderFlush(renderer_);
        SDL_SetTextureBlendMode(mesh.tex, SDL_BLENDMODE_NONE);
    }
}

}  // namespace sdl
