/*
 * Turns SVG files into ARGB8888 surfaces of an exact pixel size and answers hit tests from their
 * alpha. A request finds the file's text in memory or reads it, rewrites the root element so that
 * nanosvg draws at the wanted size or pose, and hands the caller a surface it owns. Plain rasters
 * pass through two caches, those prepared ahead and those recently handed out, and a worker thread
 * started on first need fills the prepared ones. One non-recursive mutex guards texts, queues and
 * caches, so it has to be released before anything that draws.
 */
#include "svg_pictures.h"

#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace sdl {

namespace {

// The shipped art keeps its pictures gzip-compressed (tools/ship_art.cpp); the art as written
// does not. Empty when the bytes are gzip but do not inflate, or inflate beyond any picture.
std::string inflated(std::string bytes) {
    // 1f 8b is the mark every gzip stream starts with. Anything else passes through unchanged, an
    // empty string included, which bytes() then counts as a failure.
    if (bytes.size() < 2 || Uint8(bytes[0]) != 0x1f || Uint8(bytes[1]) != 0x8b) return bytes;
    constexpr std::size_t kLargest = std::size_t(16) << 20;
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer; 15 is its largest
    // window.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return "";
    std::string out;
    char chunk[1 << 16];
    z.next_in = reinterpret_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    int r = Z_OK;
    // Ends by itself on truncated input: with nothing left to read, inflate() stops returning
    // Z_OK. The size test bounds memory, as the output can pass kLargest by one chunk at most
    // before the loop stops.
    while (r == Z_OK && out.size() <= kLargest) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    // Z_STREAM_END means the gzip trailer was reached and its checksum matched, so a cut or
    // corrupt file gives an empty string instead of half a drawing.
    return r == Z_STREAM_END && out.size() <= kLargest ? out : "";
}

}  // namespace

// bytes() is called with lock_ held; the strings it hands out stay (a map never moves them).
const std::string* SvgFiles::bytes(const std::string& picture) {
    auto it = bytes_.find(picture);
    if (it != bytes_.end()) return &it->second;
    // A file that failed once is not tried again during the life of this object. The kept text is
    // looked up first, so a picture that was read but failed in draw(), which uses the same set,
    // still gets its text here.
    if (failed_.count(picture)) return nullptr;
    std::ifstream in(root_ + "/" + picture, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    std::string svg = inflated(text.str());
    if (!in || svg.empty()) {
        failed_.insert(picture);
        std::fprintf(stderr, "picture %s: cannot read %s/%s\n", picture.c_str(), root_.c_str(), picture.c_str());
        return nullptr;
    }
    return &bytes_.emplace(picture, std::move(svg)).first->second;
}

namespace {

// The value of attribute `name` in the attributes of a tag, or none.
std::optional<std::string> attribute(const std::vector<std::pair<std::string, std::string>>& attrs,
                                     const std::string& name) {
    // The first match wins when a name is repeated.
    for (auto& [n, v] : attrs)
        if (n == name) return v;
    return std::nullopt;
}

// A length in user units ("800", "800px"), or none for anything else (percentages, other units).
std::optional<double> userLength(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    std::string rest = end ? std::string(end) : "";
    // "800" leaves no rest and "800px" leaves "px", so both give 800; "50%" leaves "%" and gives
    // none. Writing !(v > 0) turns away NaN along with zero and negative sizes.
    if (end == text.c_str() || !(rest.empty() || rest == "px") || !(v > 0)) return std::nullopt;
    return v;
}

}  // namespace

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The root element: "<svg" at `at` and its attributes up to the closing '>' or '/' (outside
// quotes) at `end`; false when it cannot be read.
bool rootTag(const std::string& svg, std::size_t& at, std::size_t& end, Attributes& attrs) {
    at = 0;
    for (;; ++at) {
        at = svg.find("<svg", at);
        if (at == std::string::npos) return false;
        char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
        // The character after "<svg" has to end the name, so an element such as "<svgfoo" is
        // passed over and the search goes on one character further.
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
    }
    std::size_t i = at + 4;
    end = std::string::npos;
    while (i < svg.size()) {
        while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
        if (i >= svg.size()) return false;
        // Quoted values are skipped whole further down, so a '>' or '/' met here is outside quotes
        // and really ends the tag.
        if (svg[i] == '>' || svg[i] == '/') {
            end = i;
            break;
        }
        std::size_t eq = svg.find('=', i);
        if (eq == std::string::npos) return false;
        std::string name = svg.substr(i, eq - i);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        std::size_t q = eq + 1;
        while (q < svg.size() && std::isspace(static_cast<unsigned char>(svg[q]))) ++q;
        if (q >= svg.size() || (svg[q] != '"' && svg[q] != '\'')) return false;
        std::size_t close = svg.find(svg[q], q + 1);
        if (close == std::string::npos) return false;
        attrs.emplace_back(name, svg.substr(q + 1, close - q - 1));
        i = close + 1;
    }
    return end != std::string::npos;
}

// The drawing's coordinate system: its viewBox, or without one its own size.
std::optional<std::string> viewBoxOf(const Attributes& attrs) {
    auto viewBox = attribute(attrs, "viewBox");
    if (viewBox) return viewBox;
    auto fw = attribute(attrs, "width"), fh = attribute(attrs, "height");
    auto lw = fw ? userLength(*fw) : std::nullopt, lh = fh ? userLength(*fh) : std::nullopt;
    if (!lw || !lh) return std::nullopt;
    // Without a viewBox, width="800px" and height="600" give "0 0 800.000000 600.000000".
    return "0 0 " + std::to_string(*lw) + " " + std::to_string(*lh);
}

// Every attribute of the root but its size and coordinate system.
std::string keptAttributes(const Attributes& attrs) {
    std::string out;
    // Namespaces and inherited styling such as fill live here and must survive the rewrite. The
    // four names left out are those the callers decide afresh; keeping them could put an attribute
    // on the tag twice.
    for (auto& [n, v] : attrs)
        if (n != "width" && n != "height" && n != "viewBox" && n != "preserveAspectRatio") out += " " + n + "=\"" + v + "\"";
    return out;
}

}  // namespace

std::string SvgFiles::sized(const std::string& svg, int w, int h) {
    std::size_t at, end;
    Attributes attrs;
    if (!rootTag(svg, at, end, attrs)) return "";
    auto viewBox = viewBoxOf(attrs);
    if (!viewBox) return "";
    std::string tag = "<svg" + keptAttributes(attrs);
    // With preserveAspectRatio "none" each axis scales by itself: an 800 × 600 viewBox at 100 ×
    // 100 shrinks by 8 across and by 6 down, without margins.
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"" + *viewBox +
           "\" preserveAspectRatio=\"none\"";
    // The tail starts at the '>' or '/' itself, so a self-closed root stays self-closed.
    return svg.substr(0, at) + tag + svg.substr(end);
}

std::string SvgFiles::posed(const std::string& svg, int w, int h, const display::Rect& box, const display::Matrix& m) {
    std::size_t at, end;
    Attributes attrs;
    // A self-closed root has no content to wrap in a group, so it is refused.
    if (!rootTag(svg, at, end, attrs) || svg.compare(end, 1, "/") == 0) return "";
    auto viewBox = viewBoxOf(attrs);
    double vx, vy, vw, vh;
    // The four numbers have to be parted by spaces or commas. Width and height are divisors below,
    // hence the test that both are above zero.
    if (!viewBox || std::sscanf(viewBox->c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &vx, &vy, &vw, &vh) != 4 ||
        !(vw > 0) || !(vh > 0))
        return "";
    // The last closing tag is the root's; searching from the end keeps nested svg elements inside
    // the group.
    std::size_t close = svg.rfind("</svg>");
    if (close == std::string::npos || close < end) return "";
    // The drawing's units stretched over the box, then the box under m.
    const display::Matrix toBox{box.w / vw, 0, 0, box.h / vh, box.x - vx * box.w / vw, box.y - vy * box.h / vh};
    // With viewBox "10 0 100 50" and a box at x 20, 200 wide, toBox scales x by 2 and shifts it by
    // 20 - 10 * 2 = 0. The drawing's left edge 10 lands on 20 and its right edge 110 on 220, which
    // are the box's edges.
    const display::Matrix t = m * toBox;
    char g[256];
    std::snprintf(g, sizeof g, "<g transform=\"matrix(%.9g %.9g %.9g %.9g %.9g %.9g)\">", t.a, t.b, t.c, t.d, t.tx, t.ty);
    std::string tag = "<svg" + keptAttributes(attrs) + " width=\"" + std::to_string(w) + "\" height=\"" +
                      std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"";
    // The root now measures in the surface's pixels, and the group opened right after its '>'
    // carries the whole pose, so the original content is copied unchanged.
    return svg.substr(0, at) + tag + svg.substr(end, 1) + g + svg.substr(end + 1, close - end - 1) + "</g>" +
           svg.substr(close);
}

Surface SvgFiles::rasterisePosed(const std::string& picture, int w, int h, const display::Rect& box,
                                 const display::Matrix& m) {
    const std::string* svg;
    {
        // The lock covers the lookup alone. The text stays valid afterwards because entries of
        // bytes_ are not erased or changed. A caller must not hold lock_ here, or it would block
        // on itself.
        std::lock_guard<std::mutex> hold(lock_);
        svg = bytes(picture);
    }
    if (!svg || w <= 0 || h <= 0) return nullptr;
    std::string text = posed(*svg, w, h, box, m);
    if (text.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    Surface s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // The pose was computed for exactly w × h pixels, so a surface of another size is refused, not
    // stretched as draw() would do.
    if (!s || s->w != w || s->h != h) return nullptr;
    ++rasterised_;
    return s;
}

void SvgFiles::prepare(const Raster& r) {
    const std::string* svg;
    {
        std::lock_guard<std::mutex> hold(lock_);
        svg = bytes(r.picture);
    }
    if (!svg || r.w <= 0 || r.h <= 0) return;
    // Drawn without the lock, which draw() takes itself when it has to record a failure.
    Surface s = draw(r.picture, *svg, r.w, r.h);
    std::lock_guard<std::mutex> hold(lock_);
    if (s) keepPrepared(r, std::move(s));
}

void SvgFiles::keepPrepared(const Raster& r, Surface s) {
    // The copy rasterise() keeps is made here too, off the thread that will ask.
    Surface kept(SDL_DuplicateSurface(s.get()));
    if (!kept) return;
    preparedBytes_ += std::size_t(s->pitch) * s->h;
    prepared_.push_back({r, std::move(s), std::move(kept)});
    // The oldest go first, but the one just added stays even if it exceeds the budget alone. A
    // 1920 × 1080 raster counts 8,294,400 bytes, so with nothing else prepared six fit in 48 MiB
    // and a seventh pushes out the first. The duplicate is not counted.
    while (preparedBytes_ > kPreparedBytes && prepared_.size() > 1) {
        preparedBytes_ -= std::size_t(prepared_.front().surface->pitch) * prepared_.front().surface->h;
        prepared_.pop_front();
    }
}

Surface SvgFiles::takePosed(const std::string& key) {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto it = preparedPosed_.begin(); it != preparedPosed_.end(); ++it)
        if (it->first == key) {
            Surface s = std::move(it->second);
            preparedBytes_ -= std::size_t(s->pitch) * s->h;
            preparedPosed_.erase(it);
            // From here on prepareAhead() sees the key as known and does not queue the same pose
            // again.
            remember(key);
            return s;
        }
    return nullptr;
}

void SvgFiles::remember(const std::string& key) {
    taken_.push_front(key);
    // Bounded, so a key pushed out by 256 later ones may be prepared ahead again.
    if (taken_.size() > 256) taken_.pop_back();
}

bool SvgFiles::taken(const std::string& key) const { return std::find(taken_.begin(), taken_.end(), key) != taken_.end(); }

std::string SvgFiles::keyOf(const Raster& r) { return r.picture + '|' + std::to_string(r.w) + 'x' + std::to_string(r.h); }

void SvgFiles::prepareAhead(const std::vector<Raster>& rasters, const std::vector<PosedRaster>& posed) {
    std::lock_guard<std::mutex> hold(lock_);
    for (const PosedRaster& p : posed) {
        auto same = [&](const auto& e) { return e.key == p.key; };
        // A pose is known when it was taken, waits in the queue or lies prepared; any of these
        // makes new work pointless.
        bool known = taken(p.key) || std::any_of(aheadPosed_.begin(), aheadPosed_.end(), same) ||
                     std::any_of(preparedPosed_.begin(), preparedPosed_.end(), [&](const auto& e) { return e.first == p.key; });
        if (!known && p.w > 0 && p.h > 0) aheadPosed_.push_front(p);
    }
    while (aheadPosed_.size() > 64) aheadPosed_.pop_back();
    // Each new raster goes to the front, so the last in the list is drawn first, and trimming from
    // the back gives up the oldest requests.
    for (const Raster& r : rasters) {
        if (r.w <= 0 || r.h <= 0) continue;
        auto key = std::make_tuple(r.picture, r.w, r.h);
        bool known = taken(keyOf(r)) || std::find(ahead_.begin(), ahead_.end(), r) != ahead_.end() ||
                     std::any_of(prepared_.begin(), prepared_.end(), [&](const Prepared& p) { return p.raster == r; }) ||
                     std::any_of(recent_.begin(), recent_.end(), [&](const auto& e) { return e.first == key; });
        if (!known) ahead_.push_front(r);
    }
    while (ahead_.size() > 256) ahead_.pop_back();
    if (ahead_.empty() && aheadPosed_.empty()) return;
    // One thread serves all later calls. It starts while this function holds lock_, so it cannot
    // look at the queues before they are complete.
    if (!worker_.joinable())
        worker_ = std::thread([this] {
            std::unique_lock<std::mutex> hold(lock_);
            for (;;) {
                wake_.wait(hold, [this] { return stopping_ || !ahead_.empty() || !aheadPosed_.empty(); });
                // Tested before the queues, so destruction waits for the drawing in hand at most,
                // not for the backlog.
                if (stopping_) return;
                if (!aheadPosed_.empty()) {
                    // Copied out, because the queue may change while the lock is released.
                    PosedRaster p = aheadPosed_.front();
                    aheadPosed_.pop_front();
                    // The raster has left the queue and is not prepared yet; busy_ tells
                    // finishAhead() that it is still under way.
                    busy_ = true;
                    hold.unlock();
                    Surface s = rasterisePosed(p.picture, p.w, p.h, p.box, p.m);
                    hold.lock();
                    busy_ = false;
                    if (s) {
                        preparedBytes_ += std::size_t(s->pitch) * s->h;
                        preparedPosed_.emplace_front(p.key, std::move(s));
                        while (preparedPosed_.size() > 64) {
                            preparedBytes_ -= std::size_t(preparedPosed_.back().second->pitch) * preparedPosed_.back().second->h;
                            preparedPosed_.pop_back();
                        }
                        ++preparedAhead_;
                    }
                    if (ahead_.empty() && aheadPosed_.empty()) idle_.notify_all();
                    continue;
                }
                Raster r = ahead_.front();
                ahead_.pop_front();
                // bytes() needs the lock held, so it comes before the unlock; the posed branch
                // leaves this to rasterisePosed(), which locks for itself.
                const std::string* svg = bytes(r.picture);
                if (!svg) continue;
                busy_ = true;
                hold.unlock();
                Surface s = draw(r.picture, *svg, r.w, r.h);
                hold.lock();
                busy_ = false;
                if (s) {
                    keepPrepared(r, std::move(s));
                    ++preparedAhead_;
                }
                if (ahead_.empty() && aheadPosed_.empty()) idle_.notify_all();
            }
        });
    wake_.notify_one();
}

void SvgFiles::finishAhead() {
    std::unique_lock<std::mutex> hold(lock_);
    // A raster being drawn is in neither queue, hence busy_. Without a worker there is nobody to
    // signal idle_, so the wait ends at once.
    idle_.wait(hold, [this] { return (ahead_.empty() && aheadPosed_.empty() && !busy_) || !worker_.joinable(); });
}

SvgFiles::~SvgFiles() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. The join then comes before the queues and caches it uses are destroyed.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

Surface SvgFiles::rasterise(const std::string& picture, int w, int h) { return obtain({picture, w, h}, false); }

Surface SvgFiles::takeReady(const Raster& r) { return obtain(r, true); }

Surface SvgFiles::obtain(const Raster& asked, bool onlyReady) {
    const std::string& picture = asked.picture;
    const int w = asked.w, h = asked.h;
    std::unique_lock<std::mutex> hold(lock_);
    const std::string* svg = bytes(picture);
    if (!svg || w <= 0 || h <= 0) return nullptr;
    // Pictures taken ahead of their view are no first frame's.
    if (!onlyReady && firstAsked_.size() < kFirstAsked &&
        std::find(firstAsked_.begin(), firstAsked_.end(), asked) == firstAsked_.end())
        firstAsked_.push_back(asked);
    auto key = std::make_tuple(picture, w, h);
    for (auto it = recent_.begin(); it != recent_.end(); ++it)
        if (it->first == key) {
            ++reused_;
            // The caller gets a copy to own, and the cached surface stays for the next request.
            return Surface(SDL_DuplicateSurface(it->second.get()));
        }
    Surface s, kept;
    auto ready = std::find_if(prepared_.begin(), prepared_.end(), [&](const Prepared& p) { return p.raster == asked; });
    if (ready != prepared_.end()) {
        s = std::move(ready->surface);
        kept = std::move(ready->kept);
        preparedBytes_ -= std::size_t(s->pitch) * s->h;
        prepared_.erase(ready);
        // Remembered for takeReady() alone: its picture was taken before its view showed, and must
        // not be prepared again once it drops out of the recent ones.
        if (onlyReady) remember(keyOf(asked));
    } else if (onlyReady) {
        return nullptr;
    } else {
        // Not asked ahead any more: drawn here, now.
        auto queued = std::find(ahead_.begin(), ahead_.end(), asked);
        // Withdrawn from the queue, so the worker does not draw the same raster a second time.
        if (queued != ahead_.end()) ahead_.erase(queued);
        hold.unlock();
        s = draw(picture, *svg, w, h);
        hold.lock();
    }
    if (!s) return nullptr;
    // Kept for a while: the hit test and the canvas ask for the same picture at the same size.
    std::size_t bytes = std::size_t(s->pitch) * s->h;
    // A 1024 × 1024 raster is exactly 4 MiB and fills this cache alone; anything larger is handed
    // out without being kept. The oldest entries make room first.
    if (bytes <= kRecentBytes) {
        while (!recent_.empty() && recentBytes_ + bytes > kRecentBytes) {
            recentBytes_ -= std::size_t(recent_.back().second->pitch) * recent_.back().second->h;
            recent_.pop_back();
        }
        // The copy made by keepPrepared() saves duplicating here. If a duplicate could not be
        // made, the null entry is taken out again and its bytes are not counted, so a later hit
        // finds a real surface.
        recent_.emplace_front(key, kept ? std::move(kept) : Surface(SDL_DuplicateSurface(s.get())));
        if (recent_.front().second) recentBytes_ += bytes; else recent_.pop_front();
    }
    return s;
}

Surface SvgFiles::draw(const std::string& picture, const std::string& svg, int w, int h) {
    auto load = [](const std::string& text, int lw, int lh) {
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
        Surface s(IMG_LoadSizedSVG_RW(rw, lw, lh));
        SDL_RWclose(rw);
        return s;
    };
    // The drawing stretched over exactly w × h: its root element says so, and nanosvg draws at
    // scale 1 what it then takes for a drawing of that size.
    Surface s;
    std::string exact = sized(svg, w, h);
    if (!exact.empty()) s = load(exact, w, h);
    // A surface of the wrong size counts as a failure here, since the fallback below is for
    // drawings whose root sized() could not rewrite.
    if (s && (s->w != w || s->h != h)) s.reset();
    if (!s && exact.empty()) {
        // A root element this cannot resize: drawn with its aspect kept, covering w × h, then
        // stretched to it.
        s = load(svg, w, h);
        if (s && (s->w < w || s->h < h)) {
            // A 200 × 100 drawing asked for at 100 × 100 comes out 100 × 50. The factor is max(1,
            // 2) = 2, so it is drawn again at 200 × 100 and squeezed to 100 × 100 below, which
            // loses less detail than enlarging the small one. If the second drawing fails, the
            // small one is stretched.
            double f = std::max(double(w) / s->w, double(h) / s->h);
            if (Surface big = load(svg, int(std::ceil(s->w * f)), int(std::ceil(s->h * f)))) s = std::move(big);
        }
    }
    if (!s) {
        std::lock_guard<std::mutex> hold(lock_);
        // insert() reports whether the name is new, which limits the message to one per picture.
        // The lock is taken here, so callers must have released it.
        if (failed_.insert(picture).second)
            std::fprintf(stderr, "picture %s: cannot rasterise: %s\n", picture.c_str(), IMG_GetError());
        return nullptr;
    }
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (s && (s->w != w || s->h != h)) {
        Surface exactSize(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        // The stretch needs both surfaces in the same 32-bit format, so the conversion has to come
        // before it.
        if (exactSize && SDL_SoftStretchLinear(s.get(), nullptr, exactSize.get(), nullptr) == 0) s = std::move(exactSize);
        else s.reset();
    }
    if (s) ++rasterised_;
    return s;
}

const SvgPictures::Mask& SvgPictures::mask(const std::string& picture, int w, int h) {
    auto key = std::make_tuple(picture, w, h);
    auto it = masks_.find(key);
    // Failures are kept as well: an empty mask is stored and the picture is not asked for again at
    // that size.
    if (it != masks_.end()) return it->second;
    Mask m;
    if (Surface s = files_.rasterise(picture, w, h)) {
        m.w = s->w;
        m.h = s->h;
        m.bits.resize(std::size_t(m.w) * m.h);
        SDL_LockSurface(s.get());
        for (int y = 0; y < m.h; ++y) {
            // Rows are found by pitch, as a surface may pad them. In ARGB8888 alpha is the top
            // byte: 26 * 10 = 260 counts as covered, 25 * 10 = 250 does not.
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch);
            for (int x = 0; x < m.w; ++x) m.bits[std::size_t(y) * m.w + x] = (row[x] >> 24) * 10 > 255;
        }
        SDL_UnlockSurface(s.get());
    }
    return masks_.emplace(key, std::move(m)).first->second;
}

bool SvgPictures::opaqueAt(const std::string& picture, const display::Rect& box, double x, double y) {
    if (box.empty() || !box.contains(x, y)) return false;
    // Rounded up, so a box 99.5 wide gets a mask of 100 pixels and a box narrower than one unit
    // still gets one.
    const Mask& m = mask(picture, int(std::ceil(box.w)), int(std::ceil(box.h)));
    // A picture that cannot be read counts as its box, so broken art stays playable (it was reported).
    if (m.bits.empty()) return true;
    // Scaled by the mask's width, not the box's: in a box at x 10, 99.5 wide, the point 59.75 lies
    // halfway and reads column 50 of 100. The clamp keeps a point on the far edge inside the mask.
    int px = std::clamp(int((x - box.x) / box.w * m.w), 0, m.w - 1);
    int py = std::clamp(int((y - box.y) / box.h * m.h), 0, m.h - 1);
    return m.bits[std::size_t(py) * m.w + px];
}

}  // namespace sdl
