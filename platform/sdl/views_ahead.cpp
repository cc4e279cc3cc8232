/*
 * Walks the stage's clips for tappable ones, then turns to the level clip, and hands each symbol
 * and target frame it finds to one recursive descent through the art library. The descent
 * multiplies placement matrices on the way down and files the pictures it reaches as upright or
 * posed. Only the upright list is sorted and rid of duplicates at the end.
 */
#include "views_ahead.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "display/internal/inspect.h"

namespace sdl {

namespace {

using display::Matrix;
using display::Symbol;

// The pictures of `sym` at `frame` under `m` (symbol space to output pixels), nested symbols at
// their first frames, to a depth of a few.
void collect(const display::Library& lib, const Symbol& sym, int frame, const Matrix& m, int depth,
             PicturesAhead& ahead) {
    std::vector<Raster>& out = ahead.upright;
    if (sym.leaf.kind == display::LeafKind::Picture) {
        // Width and height describe a picture fully only without rotation or skew; otherwise the
        // whole matrix is needed.
        if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) {
            PosedRaster p;
            if (posedRaster(sym.leaf, m, 4096, p)) ahead.posed.push_back(std::move(p));
            return;
        }
        // Mirroring makes a scale negative but keeps the size: a of -0.5 on a box 101 wide gives
        // 51 pixels.
        int w = int(std::lround(std::abs(m.a) * sym.leaf.box.w)), h = int(std::lround(std::abs(m.d) * sym.leaf.box.h));
        if (w > 0 && h > 0 && w <= 4096 && h <= 4096) out.push_back({sym.leaf.picture, w, h});
        return;
    }
    // Tested after the picture case, so a picture at depth 9 still counts. It also ends the
    // descent if a symbol contains itself.
    if (depth > 8) return;
    for (const display::Layer& layer : sym.layers) {
        if (frame < layer.first || frame > layer.last) continue;
        for (const display::Placement& p : layer.places) {
            const Symbol* child = lib.find(p.symbol);
            if (!child || p.pose.alpha <= 0) continue;
            collect(lib, *child, 1, m * Matrix::of(p.pose), depth + 1, ahead);
        }
    }
}

}  // namespace

PicturesAhead picturesAhead(const display::HostStage& stage, const display::Clip& levelClip, double sx, double sy) {
    const display::Library& lib = stage.library();
    const Matrix output{sx, 0, 0, sy, 0, 0};
    PicturesAhead ahead;
    std::vector<Raster>& out = ahead.upright;
    std::function<void(const display::Clip&)> visit = [&](const display::Clip& c) {
        // Leaving here skips the clip's children too.
        if (!display::shownOnStage(c)) return;
        if (display::marksTappable(c))
            if (const Symbol* sym = lib.find(display::symbolOf(c)))
                if (int zoom = sym->frameOfLabel("a2"); zoom > 0 && zoom != c.currentFrame())
                    collect(lib, *sym, zoom, output * display::globalMatrixOf(c), 0, ahead);
        for (int i = 0;; ++i) {
            display::Clip child = display::childAt(c, i);
            if (!child.exists()) break;
            visit(child);
        }
    };
    visit(stage.root());
    // Frames count from 1: at frame 1 of 12, only frame 2 is collected.
    if (levelClip.exists())
        if (const Symbol* sym = lib.find(display::symbolOf(levelClip)))
            for (int frame : {levelClip.currentFrame() - 1, levelClip.currentFrame() + 1})
                if (frame >= 1 && frame <= sym->frames)
                    collect(lib, *sym, frame, output * display::globalMatrixOf(levelClip), 0, ahead);
    // std::unique drops only adjacent equals, so the sort must come first.
    std::sort(out.begin(), out.end(), [](const Raster& a, const Raster& b) {
        return std::tie(a.picture, a.w, a.h) < std::tie(b.picture, b.w, b.h);
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return ahead;
}

}  // namespace sdl
