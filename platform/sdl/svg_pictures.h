// SVG pictures: the files read once and rasterised at any size, and the hit test of a picture
// from the alpha of what it draws. Needs no window: SDL_image rasterises without video.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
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

// A picture at the size in pixels it is rasterised at.
struct Raster {
    std::string picture;  // as the art names it: "pictures/shell_bg.svg"
    int w = 0, h = 0;
    bool operator==(const Raster&) const = default;
};

// A picture to rasterise at a pose (SvgFiles::rasterisePosed), under the key its texture has.
struct PosedRaster {
    std::string picture;
    int w = 0, h = 0;
    display::Rect box;
    display::Matrix m;
    std::string key;
};

// The SVG files of one art folder. Each file is read from disk once; rasterising parses the
// kept text again (nanosvg has no reusable parse through SDL_image).
class SvgFiles {
public:
    explicit SvgFiles(std::string root) : root_(std::move(root)) {}

    // The picture rasterised to exactly w × h pixels, as ARGB8888 (the software renderer's own
    // layout, converted on the thread that rasterised it): its drawing stretched over the
    // box it is drawn into, as it is shown. The last few are kept, so that the hit test and the
    // canvas asking for one picture at one size rasterise it once. Null when the file cannot be
    // read or parsed (reported once).
    Surface rasterise(const std::string& picture, int w, int h);

    // The picture drawn into `box` under `m` (the box's space to the w × h surface's pixels):
    // rasterised at the pose it is shown at, turned, mirrored or skewed. Not kept; null when the
    // file cannot be read or its root element cannot be rewritten.
    Surface rasterisePosed(const std::string& picture, int w, int h, const display::Rect& box, const display::Matrix& m);

    long rasterised() const { return rasterised_; }  // pictures drawn by nanosvg
    long reused() const { return reused_; }          // asked for again while still kept

    // Rasterises a picture now for a rasterise() of it at that size to come, which takes it: a
    // start rasterises its first frame's pictures this way on a thread of its own while SDL makes
    // the window (nothing else may use these files meanwhile). What was not taken by the end of
    // the first frame is given up with dropPrepared().
    void prepare(const Raster& r);
    void dropPrepared() {
        std::lock_guard<std::mutex> hold(lock_);
        prepared_.clear();
        preparedBytes_ = 0;
    }
    // Rasterises these on a thread of the files' own, one after another, for rasterise() calls to
    // come (the pictures of views the player can open next): the newest asked first, the oldest
    // dropped beyond a budget. A raster already prepared, kept or asked for is passed over.
    void prepareAhead(const std::vector<Raster>& rasters, const std::vector<PosedRaster>& posed = {});
    // A posed raster prepared ahead under `key`, taken; null when there is none.
    Surface takePosed(const std::string& key);
    // What rasterise() of `r` gives, when it has it prepared or kept; else null (nothing drawn).
    Surface takeReady(const Raster& r);
    // Waits until every raster asked ahead is prepared (for benchmarks and tests).
    void finishAhead();
    long preparedAhead() const { return preparedAhead_; }  // rasters prepared ahead so far
    ~SvgFiles();
    // The first pictures asked for (at most kFirstAsked, each once), in order: a first frame's.
    const std::vector<Raster>& firstAsked() const { return firstAsked_; }
    static constexpr std::size_t kFirstAsked = 32;

    // `svg` with its root element sized w × h and its viewBox stretched over that (aspect not
    // kept); empty when the root element cannot be read or has no size in user units.
    static std::string sized(const std::string& svg, int w, int h);
    // `svg` as a w × h drawing of itself stretched over `box` under `m`; empty when its root
    // element cannot be read.
    static std::string posed(const std::string& svg, int w, int h, const display::Rect& box, const display::Matrix& m);

private:
    const std::string* bytes(const std::string& picture);
    Surface obtain(const Raster& asked, bool onlyReady);
    // Rasters taken from those prepared ahead before their view showed (made into textures), by
    // key (the canvas's: "picture|WxH", or the pose's): not asked ahead again.
    void remember(const std::string& key);
    bool taken(const std::string& key) const;
    static std::string keyOf(const Raster& r);
    std::deque<std::string> taken_;
    Surface draw(const std::string& picture, const std::string& svg, int w, int h);

    static constexpr std::size_t kRecentBytes = std::size_t(4) << 20;
    static constexpr std::size_t kPreparedBytes = std::size_t(48) << 20;
    void keepPrepared(const Raster& r, Surface s);  // lock_ held
    // The files are read and the caches kept under lock_; nanosvg rasterises outside it.
    mutable std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::thread worker_;
    std::deque<Raster> ahead_;  // asked for, not prepared yet; newest at the front
    std::deque<PosedRaster> aheadPosed_;
    std::list<std::pair<std::string, Surface>> preparedPosed_;  // by key, newest at the front
    bool busy_ = false, stopping_ = false;
    std::size_t preparedBytes_ = 0;
    std::atomic<long> preparedAhead_{0};
    std::string root_;
    std::map<std::string, std::string> bytes_;
    std::set<std::string> failed_;
    std::list<std::pair<std::tuple<std::string, int, int>, Surface>> recent_;  // newest first
    std::size_t recentBytes_ = 0;
    struct Prepared {
        Raster raster;
        Surface surface, kept;  // what rasterise() hands out, and its copy to keep among the recent
    };
    std::list<Prepared> prepared_;
    std::vector<Raster> firstAsked_;
    std::atomic<long> rasterised_{0}, reused_{0};
};

// Whether a picture covers a point: the picture is rasterised once at its box size (one design
// unit, one pixel) and a pixel counts when its alpha is above 10%. Masks are kept for the run: one
// bit per pixel, at most one per picture and box size, so a whole game's worth stays small.
class SvgPictures : public display::PictureSource {
public:
    explicit SvgPictures(std::string root) : files_(std::move(root)) {}
    // The files, to share with a canvas drawing the same art.
    SvgFiles& files() { return files_; }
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
