// Drawing the busiest scene at 800 × 480 with the software renderer, tick after tick, against the
// floor of any full redraw: one full-screen picture and nothing else. The renderer's caches are
// warmed by one render first, so the figures are of steady play, not of rasterising SVG.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "busiest_scene.h"
#include "display/internal/host_stage.h"
#include "platform/sdl/png_shot.h"
#include "platform/sdl/svg_pictures.h"

namespace {

using bench::BusiestScene;

// Runs the stage to its next timeline tick and nothing further.
void advanceOneTick(display::HostStage& stage) { stage.advance(stage.nextTickTime() - stage.now()); }

// A stage showing one clip of the fixture, and a software shot already drawn once.
struct Scene {
    BusiestScene art{TD_ART_DIR};
    display::BoxPictures pictures;  // hit tests play no part here
    display::HostStage stage{art.library(), pictures};
    sdl::SoftwareShot shot{art.library()};

    explicit Scene(const char* symbol) {
        stage.create(symbol);
        stage.processArrivals();
        shot.render(stage);
        stage.clearDirty();
    }
};

void BusiestSceneTickAndDraw(benchmark::State& state) {
    Scene s(BusiestScene::kRoom);
    const sdl::CanvasStats before = s.shot.canvas().stats();
    long changed = 0;
    for (auto _ : state) {
        advanceOneTick(s.stage);
        changed += s.stage.dirty();
        s.shot.canvas().invalidate();  // drawn whole, not from its changes
        benchmark::DoNotOptimize(s.shot.render(s.stage));
        s.stage.clearDirty();
    }
    const sdl::CanvasStats& after = s.shot.canvas().stats();
    double n = double(state.iterations());
    state.counters["leaves_per_frame"] = (after.leaves - before.leaves) / n;
    // Both should stay 0 in steady play: a texture made per frame means a cache misses.
    state.counters["rasterised"] = double(after.rasterised - before.rasterised + after.textsRendered - before.textsRendered);
    // 1 when every tick changed the picture (the fixture's clips play); below 1 it no longer stands
    // for a scene that redraws every tick.
    state.counters["changed_ticks"] = changed / n;
}
BENCHMARK(BusiestSceneTickAndDraw)->Unit(benchmark::kMillisecond);

// The tick alone: timelines, arrivals and motion, without drawing.
void BusiestSceneTickOnly(benchmark::State& state) {
    Scene s(BusiestScene::kRoom);
    for (auto _ : state) advanceOneTick(s.stage);
}
BENCHMARK(BusiestSceneTickOnly)->Unit(benchmark::kMicrosecond);

// The floors of every draw: the scene's room picture as an opaque 800 × 480 texture in the frame's
// own pixel format, drawn 1:1 over a cleared frame by the software renderer, nothing of the canvas
// in between: copied as it is (OpaqueCopyFloor, the cheapest honest frame) and blended
// (BlendedCopyFloor, what one translucent full-screen layer costs).
void CopyFloor(benchmark::State& state, SDL_BlendMode mode) {
    BusiestScene art(TD_ART_DIR);
    sdl::SvgFiles files(art.library().root);
    sdl::Surface room = files.rasterise("pictures/room.svg", 800, 480);
    if (room) room.reset(SDL_ConvertSurfaceFormat(room.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    SDL_Texture* tex = renderer && room ? SDL_CreateTextureFromSurface(renderer, room.get()) : nullptr;
    if (!tex || room->w != 800 || room->h != 480) {
        state.SkipWithError("no 800 x 480 texture");
    } else {
        SDL_SetTextureBlendMode(tex, mode);
        const SDL_Rect whole{0, 0, 800, 480};
        for (auto _ : state) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, tex, nullptr, &whole);
            SDL_RenderFlush(renderer);
            benchmark::DoNotOptimize(frame->pixels);
        }
    }
    if (tex) SDL_DestroyTexture(tex);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
}
void OpaqueCopyFloor(benchmark::State& state) { CopyFloor(state, SDL_BLENDMODE_NONE); }
void BlendedCopyFloor(benchmark::State& state) { CopyFloor(state, SDL_BLENDMODE_BLEND); }
BENCHMARK(OpaqueCopyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BlendedCopyFloor)->Unit(benchmark::kMillisecond);

void FullScreenPictureDraw(benchmark::State& state) {
    Scene s(BusiestScene::kBackground);
    for (auto _ : state) {
        s.shot.canvas().invalidate();  // drawn whole, not from its changes
        benchmark::DoNotOptimize(s.shot.render(s.stage));
    }
}
BENCHMARK(FullScreenPictureDraw)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A stage of one symbol made of `copies` placements of one leaf, drawn whole every iteration.
void DrawWhole(benchmark::State& state, display::Leaf leaf, int copies, double rotation) {
    display::Library lib;
    lib.root = TD_ART_DIR;
    display::Symbol one;
    one.name = "one";
    one.leaf = std::move(leaf);
    lib.add(one);
    display::Symbol all;
    all.name = "all";
    for (int i = 0; i < copies; ++i) {
        display::Layer L;
        display::Placement p;
        p.symbol = "one";
        p.pose.x = copies == 1 ? 0 : 60 + 90 * (i % 8);
        p.pose.y = copies == 1 ? 0 : 60 + 110 * (i / 8);
        p.pose.rotation = rotation;
        L.places.push_back(p);
        all.layers.push_back(L);
    }
    lib.add(all);
    display::BoxPictures pictures;
    display::HostStage stage(lib, pictures);
    stage.create("all");
    stage.processArrivals();
    sdl::SoftwareShot shot(lib);
    shot.render(stage);
    for (auto _ : state) {
        shot.canvas().invalidate();
        benchmark::DoNotOptimize(shot.render(stage));
    }
    state.counters["rasterised"] = double(shot.canvas().stats().rasterised);
}

// A full-screen translucent backdrop (as the inspection window and the end-of-part message lay
// over the room) over a cleared frame.
void FullScreenBackdropDraw(benchmark::State& state) {
    display::Leaf l;
    l.kind = display::LeafKind::Rect;
    l.box = {0, 0, 800, 480};
    l.fill = 0x0d0818a8;
    DrawWhole(state, l, 1, 0);
}
BENCHMARK(FullScreenBackdropDraw)->Unit(benchmark::kMillisecond);

// Twenty-four 80 × 80 pictures, upright and turned by 15° (rasterised at their pose).
display::Leaf disc() {
    display::Leaf l;
    l.kind = display::LeafKind::Picture;
    l.picture = "pictures/ui_disc.svg";
    l.box = {-40, -40, 80, 80};
    return l;
}
void UnrotatedPictureDraw(benchmark::State& state) { DrawWhole(state, disc(), 24, 0); }
void RotatedPictureDraw(benchmark::State& state) { DrawWhole(state, disc(), 24, 15); }
BENCHMARK(UnrotatedPictureDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(RotatedPictureDraw)->Unit(benchmark::kMillisecond);

}  // namespace
