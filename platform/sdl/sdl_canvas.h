// The display tree drawn with an SDL_Renderer.
//
// The 800 × 480 design area is stretched over the whole output (aspect not kept, anchored
// top-left), or, keeping its proportions, scaled uniformly and centred, with the bands beside it
// (or above and below) filled from its own edges (see setKeepProportions). Every leaf becomes triangles under its exact affine matrix (SDL_RenderGeometry), so
// rotation, scale and skew need no approximation. Pictures and texts are rasterised at the pixel
// size they are shown at and kept as textures, least recently used dropped first beyond a budget.
// A texture shown unrotated lands on whole pixels at its own size, so that the software renderer
// copies it 1:1 (its fast blit) instead of scaling it; a texture shown turned or skewed is
// rasterised at that pose and copied 1:1 the same way (while it keeps turning, frame after frame,
// it is drawn from its upright texture by triangles instead).
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "display/canvas.h"
#include "svg_pictures.h"

namespace sdl {

struct CanvasLimits {
    std::size_t pictureBytes = std::size_t(24) << 20;  // textures of pictures
    std::size_t textBytes = std::size_t(16) << 20;      // textures of texts
};

// What the canvas did, for benchmarks and tests of the caches.
struct CanvasStats {
    long leaves = 0;          // leaves drawn
    long rasterised = 0;      // pictures rasterised into a new texture
    long posed = 0;           // of them, turned or skewed pictures rasterised at their pose
    long halos = 0;           // halos made into a texture of their own
    long uploadedAhead = 0;   // pictures made into textures before their view was shown
    long blendedStraight = 0; // textures and rectangles blended by the canvas into a software target
    long shapesRasterised = 0;  // unrotated rectangles and ellipses rasterised into a new texture
    long textsRendered = 0;   // texts rendered into a new texture
    long evicted = 0;         // textures dropped to stay in budget
    long frames = 0;          // frames finished, when only changes are drawn
    long redrawnPixels = 0;   // output pixels drawn anew by those frames
    long hidden = 0;          // leaves not drawn, wholly under an opaque picture drawn later
};

// How the canvas rasterises a turned or skewed picture under px (leaf space to output pixels):
// its size, pose and texture key; false when it is not drawn so.
bool posedRaster(const display::Leaf& leaf, const display::Matrix& px, int maxTexture, PosedRaster& out);

// Where the design area lies on an output of w × h pixels: all of it, stretched; or, keeping its
// proportions, the largest rectangle of the design area's shape centred in it.
SDL_Rect placeDesignArea(int w, int h, bool keepProportions);

class SdlCanvas : public display::Canvas {
public:
    // `lib` gives the art folder (pictures) and the font; both must outlive the canvas. `files`,
    // when given, are the picture files shared with the hit test (it must outlive the canvas).
    SdlCanvas(SDL_Renderer* renderer, const display::Library& lib, CanvasLimits limits = {},
              SvgFiles* files = nullptr);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // How a frame reaches the output. Full: cleared and drawn whole every time. The others draw
    // only what changed since the last frame (the leaves whose place, look or stacking changed,
    // and everything over the pixels they leave or take), either straight onto an output that
    // keeps its pixels (a software surface) or into a texture of the frame copied to the output.
    enum class Frames { Full, Changes, ChangesViaTexture };
    void setFrames(Frames frames);
    Frames frames() const { return frames_; }
    // The next frame is drawn whole (the output lost its pixels, e.g. the window was exposed).
    void invalidate();

    // From the next frame: the design area in its own proportions, centred, the bands beside it
    // filled with its outermost columns (or rows) drawn out and shaded, so that the room, the
    // panel and the top bar go on in their own colours; or stretched over the output (the default).
    // The frame is then kept in a texture of the design area's size, copied to its place.
    void setKeepProportions(bool on);
    // Where the last frame put the design area on the output, in output pixels, and the output's size.
    SDL_Rect designArea() const { return area_; }
    int outputWidth() const { return fullW_; }
    int outputHeight() const { return fullH_; }

    // Takes the output's current size for the design-area scale, and clears the output (Full) or
    // starts taking down the frame's leaves (the others).
    void beginFrame(display::Rgba clear = 0x000000ff);
    // Draws what changed of the frame taken down since beginFrame (nothing to do in Full).
    void finishFrame();
    void endFrame();  // finishes the frame and presents
    // The output rectangles the last finished frame drew (none when nothing it shows changed):
    // all a software output needs to present of it.
    const std::vector<SDL_Rect>& drawnRects() const { return drawnRects_; }

    void draw(const display::Leaf& leaf, const std::string& text, const display::Matrix& m, double alpha) override;
    void drawHalo(const display::Leaf& leaf, const std::string& text, const display::Matrix& m, double alpha,
                  const display::Glow& glow) override;

    // The surface a software renderer draws on, when it is known: plain rectangles of one colour
    // are then blended straight into it (SDL's own blend of them is several times slower). It
    // must stay the renderer's target until the next call; null: none.
    void setTarget(SDL_Surface* target) { target_ = target; }
    // Whether this frame is drawn straight on the output (not through a texture of the frame, as
    // with bands): then the target is used, and only drawnRects() need presenting.
    bool drawsStraight() const { return mode_ != Frames::ChangesViaTexture; }

    // Between frames: makes textures of the pictures asked ahead (upright and posed, see
    // SvgFiles::prepareAhead) that the files have ready and no texture holds yet, at most `most`
    // at a time, each once and in all two thirds of the pictures' budget while the same pictures
    // are asked, so that the view they belong to only draws in its first frame. Returns how many it
    // made.
    int uploadAhead(const std::vector<Raster>& upright, const std::vector<PosedRaster>& posed, int most);

    // Forgets every texture (the renderer lost them, e.g. on SDL_RENDER_DEVICE_RESET).
    void dropTextures();

    void drawBands();

    // Clipping to a mask, as SDL clip rectangles (axis-aligned: the box of the mask on screen).
    void pushClip(const display::Rect& r, const display::Matrix& m) override;
    void popClip() override;

    const CanvasStats& stats() const { return stats_; }
    std::size_t textureBytes() const { return pictures_.bytes() + texts_.bytes(); }

    // The design area to output pixels.
    display::Matrix outputMatrix() const { return display::Matrix{sx_, 0, 0, sy_, 0, 0}; }

private:
    // Textures by key, least recently used first out once over budget.
    class TextureCache {
    public:
        explicit TextureCache(std::size_t budget) : budget_(budget) {}
        ~TextureCache() { clear(); }
        // `part`, when given, gets the part of the full picture the texture holds.
        SDL_Texture* find(const std::string& key, SDL_Rect* part = nullptr);
        // Takes ownership; drops old entries until within budget (never the one just added).
        SDL_Texture* add(const std::string& key, SDL_Texture* tex, long& evicted, SDL_Rect part = {});
        void clear();
        std::size_t bytes() const { return bytes_; }
        std::size_t budget() const { return budget_; }

    private:
        struct Entry {
            SDL_Texture* tex;
            SDL_Rect part;
            std::size_t bytes;
            std::list<std::string>::iterator use;
        };
        std::size_t budget_, bytes_ = 0;
        std::list<std::string> uses_;  // most recent at the front
        std::unordered_map<std::string, Entry> entries_;
    };

    // Triangles ready for SDL_RenderGeometry, in output pixels.
    struct Mesh {
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        SDL_Texture* tex = nullptr;
        std::string key;  // the cache key of `tex`, when it is a cached texture
        // The rectangle r under m; given the texture's size in pixels, an unrotated one is laid on
        // whole pixels at exactly that size.
        void quad(const display::Matrix& m, const display::Rect& r, SDL_Color c, int pw = 0, int ph = 0);
        void fan(const display::Matrix& m, const std::vector<SDL_FPoint>& ring, SDL_Color c);
        void band(const display::Matrix& m, const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner,
                  SDL_Color c);
        // A one-pixel edge fading to transparent beside the ring of vertices first, first+step, ...
        // (n of them), pushed away from `centre` (push > 0) or towards it: shapes without jaggies.
        void feather(int first, int step, int n, SDL_FPoint centre, float push);
    };

    // One call of the display tree, as taken down for a frame drawn from its changes.
    struct Op {
        enum Kind { Draw, Halo, Push, Pop } kind;
        const display::Leaf* leaf;
        std::string text;
        display::Matrix m;
        double alpha;
        display::Glow glow;
        display::Rect clip;  // Push: the clip's rectangle
        SDL_Rect bounds;     // Draw, Halo: the output pixels it can touch
        SDL_Rect clipAt{};   // the clip in force around it
        bool sameAs(const Op& o) const;
        std::size_t hash() const;
    };
    void drawLeaf(const display::Leaf& leaf, const std::string& text, const display::Matrix& m, double alpha);
    void drawLeafHalo(const display::Leaf& leaf, const std::string& text, const display::Matrix& m, double alpha,
                      const display::Glow& glow);
    // `hidden`, when given, marks the ops not to draw (see hiddenOps).
    void replay(const std::vector<Op>& ops, const SDL_Rect* only, const std::vector<char>* hidden = nullptr);
    // The output pixels an op replaces, every one of them, whatever lies beneath: an upright
    // opaque picture, not faded, laid 1:1, within its clip (its texture made). Empty otherwise.
    SDL_Rect coverOf(const Op& op);
    // The drawing ops that lie wholly under the cover of an op drawn after them: nothing of them
    // would show. Ops with no bounds yet are measured (their bounds set) when they might be.
    std::vector<char> hiddenOps(std::vector<Op>& ops, bool boundsKnown);
    SDL_Rect measure(const Op& op);
    bool clipsMatch(const Op& old) const;

    bool pictureMesh(const display::Leaf& leaf, const display::Matrix& px, double alpha, bool silhouette, Mesh& out);
    // A turned or skewed picture as a texture rasterised at its pose, laid 1:1; false when it is
    // to be drawn by triangles (it keeps turning, or cannot be rasterised so).
    bool posedMesh(const display::Leaf& leaf, const display::Matrix& px, double alpha, bool silhouette, Mesh& out);
    // The texture of a rasterised picture under `key`, cut to its ink (`part`), kept in the cache.
    SDL_Texture* keepPicture(const std::string& key, SDL_Surface* s, bool silhouette, SDL_Rect* part);
    bool textMesh(const display::Leaf& leaf, const std::string& text, const display::Matrix& px, double alpha,
                  bool silhouette, Mesh& out);
    void shapeMesh(const display::Leaf& leaf, const display::Matrix& px, double alpha, Mesh& out);
    // An unrotated rectangle or ellipse as a texture of its own, rasterised once per size and
    // colours and copied from then on; false when the shape must be drawn as triangles.
    bool shapeTexture(const display::Leaf& leaf, const display::Matrix& px, double alpha, Mesh& out);
    // A plain unturned rectangle on whole pixels blended straight into the target; false when it
    // is to be drawn otherwise.
    bool fillOnTarget(const display::Leaf& leaf, const display::Matrix& px, double alpha);
    Uint32 rasterisedFill(display::Rgba fill);  // ARGB8888, as the rasteriser gives the colour
    std::map<display::Rgba, Uint32> fills_;
    // Streaming textures made over a software target, by whether most of their pixels are
    // translucent (neither clear nor opaque): those the canvas blends itself.
    std::unordered_map<SDL_Texture*, bool> translucent_;
    // Whether a box in output pixels lies wholly outside the clip in force (or the output).
    bool outside(const display::Rect& r) const;
    static bool opaque(SDL_Surface* s);
    static SDL_Rect inked(SDL_Surface* s);
    static void mirror(SDL_Surface* s, bool flipX, bool flipY);
    // A copy of `s` resampled to `w` pixels wide, as ARGB8888 (the caller frees it), or null.
    static SDL_Surface* resampleWidth(SDL_Surface* s, int w);  // the smallest rectangle holding every pixel not transparent
    // The halo of `leaf` (its silhouette's mesh) drawn from a texture of the whole halo, made on
    // first use and kept; false when it is to be drawn layer by layer (see drawGlow).
    bool preparedHalo(const display::Leaf& leaf, const Mesh& halo, const std::string& key);
    // A texture of the halo's layers blended together, `w` × `h` from (left, top) of the output.
    SDL_Texture* makeHalo(const Mesh& halo, int left, int top, int w, int h, SDL_Rect* part);
    void drawGlow(const display::Leaf& leaf, const Mesh& silhouette, const display::Glow& glow, double alpha);
    void submit(const Mesh& mesh);
    void renderMesh(const Mesh& mesh);  // by SDL, on the renderer's current target
    // A blended texture laid 1:1, blended straight into the software target within `within`;
    // false when it is SDL's to draw.
    bool blitOnTarget(const Mesh& mesh, const SDL_Rect& within);
    TTF_Font* font(int pixels, bool bold);
    // `part`, when given, is cut down to the rectangle of the surface that is not wholly
    // transparent, and only that is uploaded (it is blended pixel by pixel).
    SDL_Texture* upload(SDL_Surface* s, bool silhouette, SDL_Rect* part = nullptr);

    SDL_Renderer* renderer_;
    const display::Library& lib_;
    std::unique_ptr<SvgFiles> ownFiles_;
    SvgFiles& svgs_;
    TextureCache pictures_, texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::set<std::string> failedFonts_;
    int maxTexture_ = 4096;
    double sx_ = 1, sy_ = 1;
    int outW_ = 0, outH_ = 0;      // the design area's size in output pixels
    int fullW_ = 0, fullH_ = 0;    // the whole output's
    SDL_Rect area_{0, 0, 0, 0};    // where the design area lies on the output
    bool keepProportions_ = false, banded_ = false;
    bool noBands_ = false;         // no texture to keep the frame in: always stretched
    Frames frames_ = Frames::Full;
    Frames mode_ = Frames::Full;   // this frame's: through a texture whenever there are bands
    bool recording_ = false, measuring_ = false, whole_ = true;
    display::Rgba clear_ = 0x000000ff;
    std::vector<Op> ops_, drawn_;  // this frame's, as taken down; the last frame's, with bounds
    SDL_Rect touched_{};           // what the meshes submitted since it was reset can touch
    SDL_Texture* frame_ = nullptr;  // ChangesViaTexture: the frame kept
    int frameW_ = 0, frameH_ = 0;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    CanvasStats stats_;
    std::vector<SDL_Rect> clips_;  // the clip rectangles in force, innermost last
    long frameNo_ = 0;             // frames begun
    std::vector<SDL_Rect> drawnRects_;
    SDL_Surface* target_ = nullptr;
    struct Turning {
        long frame = -10, streak = 0;  // the last frame a new pose was asked for; in how many frames running
    };
    std::unordered_map<std::string, Turning> turning_;  // by picture
    std::unordered_map<const display::Leaf*, Turning> changingHalos_;  // halos made anew, by leaf
    struct Ahead {
        std::size_t signature = 0;   // of the pictures asked ahead
        std::set<std::string> made;  // the textures made of them
        std::size_t bytes = 0;       // and their size
    } ahead_;
    bool software_ = false;  // the renderer is SDL's software one
};

}  // namespace sdl
