// The SDL canvas drawn headless into a software surface: shapes, an SVG picture and a text under
// their matrices, at the design size, stretched and in its own proportions; and hit tests from a
// picture's alpha.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "display/internal/host_stage.h"
#include "platform/sdl/png_shot.h"
#include "platform/sdl/svg_pictures.h"

namespace {

namespace fs = std::filesystem;
using namespace display;

// A green disc filling a 100 × 100 view box; the corners are transparent.
const char* kDisc =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<circle cx='50' cy='50' r='50' fill='#00ff00'/></svg>";

std::string fontFile() {
    for (std::string f : {std::string(TD_ART_DIR) + "/fonts/DejaVuSans.ttf",
                          std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")})
        if (fs::exists(f)) return f;
    return "";
}

Symbol leaf(const std::string& name, Leaf l) {
    Symbol s;
    s.name = name;
    s.leaf = std::move(l);
    return s;
}

Leaf rect(Rect box, Rgba fill, Rgba stroke = 0, double width = 0, double radius = 0) {
    Leaf l;
    l.kind = LeafKind::Rect;
    l.box = box;
    l.fill = fill;
    l.stroke = stroke;
    l.strokeWidth = width;
    l.radius = radius;
    return l;
}

// A small art folder in a temp dir: the disc picture and the font, and a library of leaves.
struct Scene : ::testing::Test {
    fs::path dir;
    Library lib;
    BoxPictures boxes;
    std::unique_ptr<HostStage> stage;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_render_" + std::to_string(::getpid()));
        fs::create_directories(dir / "pictures");
        std::ofstream(dir / "pictures/disc.svg") << kDisc;
        ASSERT_FALSE(fontFile().empty()) << "no DejaVu Sans to test text with";
        fs::copy_file(fontFile(), dir / "font.ttf", fs::copy_options::overwrite_existing);
        lib.root = dir.string();
        lib.font = "font.ttf";

        lib.add(leaf("bg", rect({0, 0, 800, 480}, 0x202020ff)));
        lib.add(leaf("plate", rect({100, 100, 200, 100}, 0xff0000ff, 0x0000ffff, 10, 20)));
        lib.add(leaf("bar", rect({0, 0, 100, 20}, 0xffff00ff)));
        lib.add(leaf("veil", rect({0, 0, 100, 100}, 0xffffffff)));
        Leaf disc;
        disc.kind = LeafKind::Picture;
        disc.picture = "pictures/disc.svg";
        disc.box = {0, 0, 100, 100};
        lib.add(leaf("disc", disc));
        Leaf text;
        text.kind = LeafKind::Text;
        text.text = "HELLO";
        text.style.size = 40;
        text.style.color = 0xffffffff;
        text.style.align = TextStyle::Align::Center;
        text.box = {0, 0, 200, 60};
        lib.add(leaf("label", text));

        stage = std::make_unique<HostStage>(lib, boxes);
        stage->create("bg");
        stage->create("plate");
        Clip d = stage->create("disc");
        d.setPos(500, 100);
        d.setScale(2, 2);  // covers 500..700 × 100..300
        Clip b = stage->create("bar");
        b.setPos(400, 300);
        b.setRotation(90);  // 100 long, pointing down: covers 380..400 × 300..400
        Clip v = stage->create("veil");
        v.setPos(650, 350);
        v.setAlpha(0.5);
        Clip t = stage->create("label");
        t.setPos(100, 300);
    }
    void TearDown() override { fs::remove_all(dir); }

    // An opaque picture over the middle of the frame, 90..490 × 90..390, over what is there.
    Clip addWall() {
        std::ofstream(dir / "pictures/wall.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' "
                                                    "viewBox='0 0 100 100'><rect width='100' height='100' fill='#806040'/></svg>";
        Leaf wall;
        wall.kind = LeafKind::Picture;
        wall.picture = "pictures/wall.svg";
        wall.box = {0, 0, 100, 100};
        lib.add(leaf("wall", wall));
        Clip c = stage->create("wall");
        c.setPos(90, 90);
        c.setScale(4, 3);
        return c;
    }
};

bool near(Rgba got, Rgba want, int tolerance = 12) {
    for (int shift : {24, 16, 8}) {
        int g = (got >> shift) & 0xff, w = (want >> shift) & 0xff;
        if (std::abs(g - w) > tolerance) return false;
    }
    return true;
}

std::string hex(Rgba c) {
    char b[16];
    std::snprintf(b, sizeof b, "#%06x", c >> 8);
    return b;
}

// An opaque picture faded is blended by its alpha, as a translucent one is: the fast opaque copy
// would draw it whole.
TEST_F(Scene, AnOpaquePictureFadedIsBlendedByItsAlpha) {
    std::ofstream(dir / "pictures/square.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
           "<rect width='10' height='10' fill='#ffffff'/></svg>";
    Leaf l;
    l.kind = LeafKind::Picture;
    l.picture = "pictures/square.svg";
    l.box = {0, 0, 100, 100};
    lib.add(leaf("square", l));
    HostStage flat(lib, boxes);
    flat.create("bg");
    Clip sq = flat.create("square");
    sq.setPos(300, 200);
    sdl::SoftwareShot shot(lib);
    for (double alpha : {1.0, 0.5, 0.25, 1.0}) {  // the last: the texture copied whole again
        sq.setAlpha(alpha);
        SDL_Surface* s = shot.render(flat);
        const int level = int(0x20 + (0xff - 0x20) * alpha + 0.5);
        const Rgba want = Rgba(level) << 24 | Rgba(level) << 16 | Rgba(level) << 8 | 0xff;
        EXPECT_TRUE(near(sdl::pixelAt(s, 350, 250), want, 6))
            << "alpha " << alpha << ": got " << hex(sdl::pixelAt(s, 350, 250)) << ", want " << hex(want);
    }
}

TEST_F(Scene, LeavesLandWhereTheirMatricesPutThemAtAnyOutputSize) {
    struct Probe {
        double x, y;  // design units
        Rgba want;
        const char* what;
    };
    const Rgba bg = 0x202020ff;
    const Probe probes[] = {
        {150, 150, 0xff0000ff, "rect fill"},
        {100, 150, 0x0000ffff, "rect outline on its left edge"},
        {97, 97, bg, "outside the rect's rounded corner"},
        {600, 200, 0x00ff00ff, "centre of the scaled picture"},
        {508, 108, bg, "transparent corner of the picture's box"},
        {690, 200, 0x00ff00ff, "right edge of the disc, inside"},
        {390, 390, 0xffff00ff, "rotated bar"},
        {450, 310, bg, "where the bar would be unrotated"},
        {700, 400, 0x909090ff, "half-transparent white over the background"},
    };
    struct Size {
        int w, h;
    };
    for (Size size : {Size{800, 480}, Size{400, 720}}) {
        sdl::SoftwareShot shot(lib, size.w, size.h);
        ASSERT_TRUE(shot.ok());
        SDL_Surface* s = shot.render(*stage);
        for (const Probe& p : probes) {
            int px = int(p.x * size.w / 800), py = int(p.y * size.h / 480);
            Rgba got = sdl::pixelAt(s, px, py);
            EXPECT_TRUE(near(got, p.want)) << p.what << " at " << size.w << "x" << size.h << ": got " << hex(got)
                                           << ", want " << hex(p.want);
        }
    }
}

TEST_F(Scene, TextIsDrawnInsideItsBoxInItsColour) {
    sdl::SoftwareShot shot(lib);
    SDL_Surface* s = shot.render(*stage);
    int inside = 0, outside = 0;
    for (int y = 280; y < 380; ++y)
        for (int x = 80; x < 320; ++x) {
            bool white = near(sdl::pixelAt(s, x, y), 0xffffffff, 40);
            bool inBox = x >= 100 && x < 300 && y >= 300 && y < 360;
            (inBox ? inside : outside) += white;
        }
    EXPECT_GT(inside, 200);  // "HELLO" at 40 units is a few hundred white pixels
    EXPECT_EQ(outside, 0);
    // Centred: the text's ink is balanced about the box's middle.
    long sumX = 0, n = 0;
    for (int y = 300; y < 360; ++y)
        for (int x = 100; x < 300; ++x)
            if (near(sdl::pixelAt(s, x, y), 0xffffffff, 40)) sumX += x, ++n;
    ASSERT_GT(n, 0);
    EXPECT_NEAR(double(sumX) / n, 200, 8);
}

TEST_F(Scene, ASecondFrameReusesTheTexturesAndAPngIsWritten) {
    Clip away = stage->create("disc");  // wholly outside the frame: never rasterised
    away.setPos(-300, 100);
    sdl::SoftwareShot shot(lib);
    shot.render(*stage);
    sdl::CanvasStats first = shot.canvas().stats();
    EXPECT_EQ(first.rasterised, 1);
    EXPECT_EQ(first.textsRendered, 1);
    // The plate; the background and the veil, plain rectangles, are blended straight into the
    // frame, and the rotated bar is triangles.
    EXPECT_EQ(first.shapesRasterised, 1);
    shot.render(*stage);
    EXPECT_EQ(shot.canvas().stats().rasterised, 1);
    EXPECT_EQ(shot.canvas().stats().textsRendered, 1);
    EXPECT_EQ(shot.canvas().stats().shapesRasterised, 1);

    fs::path file = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(sdl::savePng(*stage, file.string(), 800, 480, &error)) << error;
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 800);
    EXPECT_EQ(back->h, 480);
    SDL_FreeSurface(back);
    EXPECT_FALSE(sdl::savePng(*stage, (dir / "no/such/dir/shot.png").string(), 800, 480, &error));
    EXPECT_NE(error.find("no/such/dir"), std::string::npos);
}

TEST_F(Scene, TexturesBeyondTheBudgetAreDroppedButTheFrameIsStillWhole) {
    // Room for about one 200 × 200 picture texture: two sizes of the disc cannot both stay.
    sdl::SoftwareShot shot(lib, 800, 480, sdl::CanvasLimits{200 * 200 * 4 + 1000, 1 << 20});
    Clip small = stage->create("disc");
    small.setPos(20, 20);
    small.setScale(0.5, 0.5);
    SDL_Surface* s = shot.render(*stage);
    EXPECT_GE(shot.canvas().stats().evicted, 1);
    EXPECT_LE(shot.canvas().textureBytes(), std::size_t(200 * 200 * 4 + 1000 + (1 << 20)));
    EXPECT_TRUE(near(sdl::pixelAt(s, 600, 200), 0x00ff00ff));
    EXPECT_TRUE(near(sdl::pixelAt(s, 45, 45), 0x00ff00ff));
}

TEST(SvgPictures, OpaqueWhereThePictureDrawsAtItsBoxSize) {
    fs::path dir = fs::temp_directory_path() / ("td_hits_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "disc.svg") << kDisc;
    sdl::SvgPictures pictures(dir.string());
    struct Case {
        std::string picture;
        Rect box;
        double x, y;
        bool opaque;
    };
    const Case cases[] = {
        {"disc.svg", {0, 0, 100, 100}, 50, 50, true},
        {"disc.svg", {0, 0, 100, 100}, 3, 3, false},      // corner outside the circle
        {"disc.svg", {0, 0, 100, 100}, 50, 2, true},      // just inside the top
        {"disc.svg", {0, 0, 100, 100}, 150, 50, false},   // outside the box
        {"disc.svg", {-20, -20, 40, 40}, 0, 0, true},     // same picture, a smaller box
        {"disc.svg", {-20, -20, 40, 40}, -19, -19, false},
        {"disc.svg", {0, 0, 200, 50}, 100, 25, true},     // stretched into a wide box
        {"disc.svg", {0, 0, 200, 50}, 4, 4, false},
        {"missing.svg", {0, 0, 10, 10}, 1, 1, true},      // unreadable: its box counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictures.opaqueAt(c.picture, c.box, c.x, c.y), c.opaque)
            << c.picture << " in [" << c.box.x << "," << c.box.y << "," << c.box.w << "," << c.box.h << "] at ("
            << c.x << "," << c.y << ")";
    fs::remove_all(dir);
}

// Two colours side by side, red on the left half and blue on the right, in the root elements the
// art may have; each rasterised to exactly the size asked, the drawing stretched over it.
TEST(SvgFiles, RasterisesToExactlyTheSizeAskedWithTheDrawingStretchedOverIt) {
    fs::path dir = fs::temp_directory_path() / ("td_sized_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string halves = "<rect width='50' height='50' fill='#ff0000'/><rect x='50' width='50' height='50' "
                               "fill='#0000ff'/></svg>";
    struct Case {
        const char* what;
        std::string root;
        int w, h;
    };
    const Case cases[] = {
        {"its own aspect", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>", 200, 100},
        {"stretched wide", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>", 300, 30},
        {"stretched tall", "<svg viewBox=\"0 0 100 50\" xmlns=\"http://www.w3.org/2000/svg\">", 40, 90},
        {"an aspect kept by the file", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50' "
                                      "preserveAspectRatio='xMidYMid meet'>", 60, 60},
        {"no viewBox", "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' width='100px' height='50'>", 70, 35},
        {"a size in percent", "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='100%' viewBox='0 0 100 50'>", 90, 20},
        {"odd sizes", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>", 71, 13},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string file = "p" + std::to_string(n++) + ".svg";
        std::ofstream(dir / file) << c.root << halves;
        sdl::SvgFiles files(dir.string());
        sdl::Surface s = files.rasterise(file, c.w, c.h);
        ASSERT_TRUE(s) << c.what;
        EXPECT_EQ(s->w, c.w) << c.what;
        EXPECT_EQ(s->h, c.h) << c.what;
        auto rgb = [&](int x, int y) { return sdl::pixelAt(s.get(), x, y) | 0xff; };
        // A quarter of the way across is red, three quarters blue, whatever the aspect.
        EXPECT_TRUE(near(rgb(c.w / 4, c.h / 2), 0xff0000ff)) << c.what << ": " << hex(rgb(c.w / 4, c.h / 2));
        EXPECT_TRUE(near(rgb(c.w * 3 / 4, c.h / 2), 0x0000ffff)) << c.what << ": " << hex(rgb(c.w * 3 / 4, c.h / 2));
    }
    fs::remove_all(dir);
}

// The hit test and the canvas of one window share the files: a picture the hit test rasterised at
// the size the canvas draws it is not rasterised again.
TEST_F(Scene, APictureRasterisedForTheHitTestIsNotRasterisedAgainToBeDrawn) {
    sdl::SvgPictures pictures(dir.string());
    EXPECT_TRUE(pictures.opaqueAt("pictures/disc.svg", {0, 0, 200, 200}, 100, 100));
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    {
        sdl::SdlCanvas canvas(renderer, lib, {}, &pictures.files());
        canvas.beginFrame();
        stage->render(canvas);  // the disc at scale 2: 200 × 200 pixels
        SDL_RenderFlush(renderer);
        EXPECT_EQ(pictures.files().rasterised(), 1);
        EXPECT_EQ(pictures.files().reused(), 1);
        EXPECT_TRUE(near(sdl::pixelAt(frame, 600, 200), 0x00ff00ff));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

// An unrotated picture or text lands on whole pixels at its texture's size: one-pixel stripes
// keep their exact colours, wherever between pixels the leaf's position falls.
TEST_F(Scene, UnrotatedPicturesAreDrawnPixelForPixel) {
    std::string stripes = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='4' viewBox='0 0 10 4'>";
    for (int x = 0; x < 10; x += 2) stripes += "<rect x='" + std::to_string(x) + "' width='1' height='4' fill='#ffffff'/>";
    std::ofstream(dir / "pictures/stripes.svg") << stripes << "</svg>";
    Leaf l;
    l.kind = LeafKind::Picture;
    l.picture = "pictures/stripes.svg";
    l.box = {0, 0, 10, 4};
    lib.add(leaf("stripes", l));
    for (bool mirrored : {false, true})
        for (double x : {40.0, 40.3, 40.5, 40.9}) {
            HostStage flat(lib, boxes);
            Clip c = flat.create("stripes");
            c.setPos(x, 20.6);
            if (mirrored) c.setScale(-1, 1);  // the box runs from x - 10 to x
            sdl::SoftwareShot shot(lib);
            SDL_Surface* s = shot.render(flat);
            int left = int(std::floor(mirrored ? x - 10 : x));
            for (int k = 0; k < 10; ++k) {
                int stripe = mirrored ? 9 - k : k;
                Rgba want = stripe % 2 == 0 ? 0xffffffff : 0x000000ff;
                EXPECT_EQ(sdl::pixelAt(s, left + k, 21), want)
                    << "column " << k << " with the clip at x " << x << (mirrored ? ", mirrored" : "");
            }
        }
}

// A shot drawn from the changes since the last one is, pixel for pixel, the shot drawn whole:
// after each change of a table of them, compared with a fresh shot of the same stage.
TEST_F(Scene, AFrameDrawnFromItsChangesIsTheFrameDrawnWhole) {
    Symbol window;  // the disc seen through a mask that the steps move
    window.name = "window";
    window.mask = Rect{0, 0, 60, 60};
    Layer L;
    Placement p;
    p.symbol = "disc";
    L.places.push_back(p);
    window.layers.push_back(L);
    lib.add(window);
    Clip masked = stage->create("window");
    masked.setPos(40, 380);

    sdl::SoftwareShot kept(lib);
    kept.render(*stage);
    Clip disc = stage->create("disc");
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    Clip text = stage->create("label");
    text.setPos(500, 400);
    Clip wall = addWall();  // hidden at first
    wall.setVisible(false);
    const Step steps[] = {
        {"nothing", [] {}},
        {"a picture moves by a fraction of a pixel", [&] { disc.setPos(300.4, 20.7); }},
        {"a picture moves over others", [&] { disc.setPos(120, 120); }},
        {"a text changes", [&] { text.setText("HELLO, WORLD"); }},
        {"a text gets shorter", [&] { text.setText("HI"); }},
        {"a picture fades", [&] { disc.setAlpha(0.4); }},
        {"a picture goes under the others", [&] { stage->root().setChildIndex(disc, 0); }},
        {"a picture turns", [&] { disc.setRotation(30); }},
        {"the mask moves over what it shows", [&] { masked.setPos(70, 360); }},
        {"a glow lights up", [&] { disc.setGlow(Glow{}); }},
        {"a glow goes out", [&] { disc.setGlow(std::nullopt); }},
        {"an opaque picture comes over others", [&] { wall.setVisible(true); }},
        {"a picture moves under it", [&] { disc.setPos(200, 150); }},
        {"a picture comes out from under it", [&] { disc.setPos(420, 150); }},
        {"it goes under it again", [&] { disc.setPos(200, 150); }},
        {"the opaque picture goes away", [&] { wall.setVisible(false); }},
        {"a picture is hidden", [&] { disc.setVisible(false); }},
        {"a clip is removed", [&] { text.remove(); }},
    };
    for (const Step& step : steps) {
        step.change();
        SDL_Surface* got = kept.render(*stage);
        sdl::SoftwareShot fresh(lib);
        SDL_Surface* want = fresh.render(*stage);
        long differ = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                if (sdl::pixelAt(got, x, y) != sdl::pixelAt(want, x, y) && differ++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(differ, 0) << step.what << ": first at (" << firstX << ", " << firstY << ")";
    }
    EXPECT_GT(kept.canvas().stats().hidden, 0);  // what lay under the opaque picture was not drawn
}

// A frame drawn whole leaves out what an opaque picture drawn later covers wholly, for the same
// pixels; what it covers only in part is drawn.
TEST_F(Scene, WhatAnOpaquePictureCoversWhollyIsNotDrawn) {
    Clip under = stage->create("disc"), across = stage->create("disc");
    under.setPos(200, 150);   // wholly under the wall
    across.setPos(440, 150);  // half out of it
    addWall();
    Clip over = stage->create("disc");
    over.setPos(150, 200);  // over the wall: drawn
    sdl::SoftwareShot shot(lib);
    sdl::Surface first(SDL_DuplicateSurface(shot.render(*stage)));  // the wall's texture is made here
    const long hiddenBefore = shot.canvas().stats().hidden;
    shot.canvas().invalidate();
    SDL_Surface* second = shot.render(*stage);
    // The plate, the text and the disc under the wall; not the disc across its edge, nor the
    // background it lies on.
    EXPECT_EQ(shot.canvas().stats().hidden - hiddenBefore, 3);
    long differ = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) differ += sdl::pixelAt(first.get(), x, y) != sdl::pixelAt(second, x, y);
    EXPECT_EQ(differ, 0);
}

// After a change, only the pixels it concerns are drawn again.
TEST_F(Scene, AChangedTextRedrawsLittleMoreThanItsOwnBox) {
    Clip text = stage->create("label");
    text.setPos(500, 400);
    sdl::SoftwareShot shot(lib);
    shot.render(*stage);
    long before = shot.canvas().stats().redrawnPixels;
    EXPECT_EQ(before, 800L * 480);  // the first frame is drawn whole
    shot.render(*stage);
    EXPECT_EQ(shot.canvas().stats().redrawnPixels, before);  // nothing changed: nothing drawn
    text.setText("HELLO!");
    shot.render(*stage);
    long redrawn = shot.canvas().stats().redrawnPixels - before;
    EXPECT_GT(redrawn, 0);
    EXPECT_LE(redrawn, 210L * 64);  // the text's 200 × 60 box and its edges
}

}  // namespace

namespace {

// A glowing clip: its halo lies behind the whole clip, not over its own leaves.
TEST_F(Scene, AGlowIsOneHaloBehindTheWholeClip) {
    Symbol pair;
    pair.name = "pair";
    for (double x : {0.0, 60.0}) {
        Layer L;
        Placement p;
        p.symbol = "veil";  // two white squares side by side, touching
        p.pose.x = x;
        L.places.push_back(p);
        pair.layers.push_back(L);
    }
    lib.add(pair);
    Clip c = stage->create("pair");
    c.setPos(100, 40);  // covers 100..260 × 40..140 over the dark background
    c.setScale(0.6, 1);  // each square 60 wide: 100..160 and 136..196
    Glow red;
    red.color = 0xff0000ff;
    c.setGlow(red);
    sdl::SoftwareShot shot(lib);
    SDL_Surface* s = shot.render(*stage);
    ASSERT_NE(s, nullptr);
    // Inside the first square, next to where the second one begins: white, no halo over it.
    EXPECT_TRUE(near(sdl::pixelAt(s, 134, 90), 0xffffffff)) << hex(sdl::pixelAt(s, 134, 90));
    // Just outside the clip: the halo's red.
    Rgba out = sdl::pixelAt(s, 97, 90);
    EXPECT_GT(int((out >> 24) & 0xff), int((out >> 8) & 0xff) + 40) << hex(out);
}

}  // namespace

namespace {

// Where the design area lies: stretched over everything, or its proportions kept, centred.
TEST(DesignArea, KeepingProportionsCentresTheLargestRectangleOfItsShape) {
    struct Case {
        int w, h;
        bool keep;
        SDL_Rect want;
    } cases[] = {
        {2532, 1170, false, {0, 0, 2532, 1170}},
        {2532, 1170, true, {291, 0, 1950, 1170}},  // a phone held sideways: bands left and right
        {1280, 720, true, {40, 0, 1200, 720}},      // 16:9
        {1280, 800, true, {0, 16, 1280, 768}},      // 16:10: bands above and below
        {800, 480, true, {0, 0, 800, 480}},
        {0, 0, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SDL_Rect got = sdl::placeDesignArea(c.w, c.h, c.keep);
        EXPECT_TRUE(got.x == c.want.x && got.y == c.want.y && got.w == c.want.w && got.h == c.want.h)
            << c.w << "x" << c.h << (c.keep ? " kept" : " stretched") << ": got " << got.x << "," << got.y << " "
            << got.w << "x" << got.h;
    }
}

// The disc's green pixels: their extent on the surface.
SDL_Rect greenExtent(SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (near(sdl::pixelAt(s, x, y), 0x00ff00ff, 40))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// On a 16:9 output the disc is round only with the proportions kept, and the bands beside the
// design area carry its own edge, shaded, not black: the same whether the frame is drawn whole
// or from its changes.
TEST_F(Scene, WithItsProportionsKeptARoundPictureStaysRoundAndTheBandsContinueTheEdge) {
    for (sdl::SdlCanvas::Frames frames : {sdl::SdlCanvas::Frames::Full, sdl::SdlCanvas::Frames::Changes}) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
        {
            sdl::SdlCanvas canvas(renderer, lib);
            canvas.setFrames(frames);
            for (bool keep : {false, true, true}) {  // twice kept: the second frame from what changed
                canvas.setKeepProportions(keep);
                canvas.beginFrame();
                stage->render(canvas);
                canvas.endFrame();
                SDL_Rect disc = greenExtent(out);
                const char* how = keep ? "kept" : "stretched";
                if (keep) {
                    EXPECT_NEAR(disc.w, disc.h, 2) << how;
                    EXPECT_NEAR(disc.x, 40 + 500 * 1.5, 2) << how;  // in the centred design area
                    for (int x : {2, 20, 38, 1242, 1277}) {
                        Rgba band = sdl::pixelAt(out, x, 50);
                        EXPECT_NE(band, Rgba(0x000000ff)) << "band at x " << x;
                        EXPECT_TRUE(near(band, 0x202020ff, 24)) << "band at x " << x << ": " << hex(band);
                    }
                    // Darker towards the screen's edge than beside the design area.
                    EXPECT_LT(sdl::pixelAt(out, 1, 50) >> 24, sdl::pixelAt(out, 38, 50) >> 24);
                } else {
                    EXPECT_GT(disc.w, disc.h * 1.05) << how;  // 1.6 wide for 1.5 tall
                }
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(out);
    }
}

}  // namespace

namespace {

// The output pixels a white text inked over the black clear.
std::vector<std::pair<int, int>> inked(SDL_Surface* s) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Rgba c = sdl::pixelAt(s, x, y);
            if (((c >> 24) & 0xff) + ((c >> 16) & 0xff) + ((c >> 8) & 0xff) > 3 * 40) out.emplace_back(x, y);
        }
    return out;
}

// A text follows the whole transform of its clip, as the page draws it: laid out in its box in
// the leaf's own units, then scaled on each axis, rotated and skewed with everything else. The
// ink of "HELLO" drawn plainly gives a rectangle in the leaf's units; under each case's
// transform, the ink must lie inside that rectangle's image and reach across it both ways.
TEST_F(Scene, TextFollowsTheWholeTransformOfItsClip) {
    // A clip holding the label turned by 45°: squeezed from outside, its text is skewed.
    Symbol tilted;
    tilted.name = "tilted";
    Layer L;
    Placement p;
    p.symbol = "label";
    p.pose.rotation = 45;
    L.places.push_back(p);
    tilted.layers.push_back(L);
    lib.add(tilted);

    auto shoot = [&](const char* symbol, Pose pose, int w, int h) {
        HostStage one(lib, boxes);
        Clip c = one.create(symbol);
        c.setPos(pose.x, pose.y);
        c.setScale(pose.scaleX, pose.scaleY);
        c.setRotation(pose.rotation);
        sdl::SoftwareShot shot(lib, w, h);
        return inked(shot.render(one));
    };
    // The reference: the text unscaled at (100, 100) of an 800 × 480 output.
    auto plain = shoot("label", Pose{100, 100}, 800, 480);
    ASSERT_GT(plain.size(), 200u);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [x, y] : plain)
        x0 = std::min(x0, x - 100.0), y0 = std::min(y0, y - 100.0), x1 = std::max(x1, x - 99.0), y1 = std::max(y1, y - 99.0);
    const Rect ink{x0, y0, x1 - x0, y1 - y0};  // in the leaf's units
    EXPECT_NEAR(ink.x + ink.w / 2, 100, 3);    // centred in its 200-wide box

    struct Case {
        const char* what;
        const char* symbol;
        Pose pose;
        int w, h;
        Matrix inner;  // the label's place inside the symbol
    };
    const Matrix turned = Matrix::of(Pose{0, 0, 1, 1, 45});
    const Case cases[] = {
        {"squeezed to a tenth of its width", "label", Pose{300, 200, 0.1, 1}, 800, 480, {}},
        {"squeezed to a tenth in a window twice as wide", "label", Pose{300, 200, 0.1, 1}, 1600, 480, {}},
        {"in a window twice as wide", "label", Pose{100, 100}, 1600, 480, {}},
        {"in a tall window", "label", Pose{100, 100}, 400, 720, {}},
        {"squashed to a third of its height", "label", Pose{100, 100, 1, 1.0 / 3}, 800, 480, {}},
        {"turned a quarter", "label", Pose{300, 100, 1, 1, 90}, 800, 480, {}},
        {"turned, then squeezed to a half: skewed", "tilted", Pose{300, 100, 0.5, 1}, 800, 480, turned},
    };
    for (const Case& c : cases) {
        const Matrix m = Matrix{c.w / 800.0, 0, 0, c.h / 480.0, 0, 0} * Matrix::of(c.pose) * c.inner;
        // The image of the ink rectangle: a parallelogram, corner o and edges u and v.
        double ox, oy, ux, uy, vx, vy;
        m.apply(ink.x, ink.y, ox, oy);
        m.apply(ink.x + ink.w, ink.y, ux, uy);
        m.apply(ink.x, ink.y + ink.h, vx, vy);
        ux -= ox, uy -= oy, vx -= ox, vy -= oy;
        // A pixel's place as (s, t) of o + s·u + t·v; times the parallelogram's widths across v
        // and across u, in output pixels.
        const double cross = ux * vy - uy * vx;
        const double spanU = std::abs(cross) / std::hypot(vx, vy), spanV = std::abs(cross) / std::hypot(ux, uy);
        double uLo = 1e9, uHi = -1e9, vLo = 1e9, vHi = -1e9, outside = 0;
        auto got = shoot(c.symbol, c.pose, c.w, c.h);
        ASSERT_FALSE(got.empty()) << c.what;
        for (auto [x, y] : got) {
            const double px = x + 0.5 - ox, py = y + 0.5 - oy;
            const double a = (px * vy - py * vx) / cross * spanU, b = (ux * py - uy * px) / cross * spanV;
            if (a < -2 || a > spanU + 2 || b < -2 || b > spanV + 2) ++outside;
            uLo = std::min(uLo, a), uHi = std::max(uHi, a), vLo = std::min(vLo, b), vHi = std::max(vHi, b);
        }
        EXPECT_EQ(outside, 0) << c.what << ": " << outside << " of " << got.size() << " inked pixels outside";
        // Glyphs rendered small (at a whole pixel size, hinted) are a few per cent narrower than
        // the large ones scaled down.
        EXPECT_GE(uHi - uLo, std::min(spanU - 3, spanU * 0.9)) << c.what << ": the ink's reach along the text";
        EXPECT_GE(vHi - vLo, std::min(spanV - 3, spanV * 0.9)) << c.what << ": the ink's reach across the text";
    }
}

}  // namespace

namespace {

// A turned picture is rasterised at its pose once and copied from then on; its halves land where
// its transform puts them, mirrored and skewed too. One that turns frame after frame is not
// rasterised anew every frame, and is still drawn where it is.
TEST_F(Scene, ATurnedPictureIsRasterisedAtItsPoseOnce) {
    std::ofstream(dir / "pictures/halves.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
           "<rect width='50' height='50' fill='#ff0000'/><rect x='50' width='50' height='50' fill='#0000ff'/></svg>";
    Leaf l;
    l.kind = LeafKind::Picture;
    l.picture = "pictures/halves.svg";
    l.box = {-50, -25, 100, 50};  // centred on the clip's origin
    lib.add(leaf("halves", l));
    struct Case {
        const char* what;
        Pose pose;
    };
    const Case cases[] = {
        {"a quarter turn", Pose{400, 240, 1, 1, 90}},
        {"a slight tilt", Pose{400, 240, 1.5, 1.5, 1.5}},
        {"mirrored and turned", Pose{400, 240, -1, 1, 30}},
        {"squeezed and turned", Pose{400, 240, 0.6, 1.2, 200}},
    };
    for (const Case& c : cases) {
        HostStage one(lib, boxes);
        Clip h = one.create("halves");
        h.setPos(c.pose.x, c.pose.y);
        h.setScale(c.pose.scaleX, c.pose.scaleY);
        h.setRotation(c.pose.rotation);
        sdl::SoftwareShot shot(lib);
        SDL_Surface* s = shot.render(one);
        const Matrix m = Matrix::of(c.pose);
        for (auto [x, y, want] : {std::tuple{-25.0, 0.0, Rgba(0xff0000ff)}, {25.0, 0.0, 0x0000ffff}, {-40.0, -15.0, 0xff0000ff},
                                  {40.0, 15.0, 0x0000ffff}, {0.0, 40.0, 0x000000ff}}) {
            double ox, oy;
            m.apply(x, y, ox, oy);
            EXPECT_TRUE(near(sdl::pixelAt(s, int(ox), int(oy)), want))
                << c.what << ": (" << x << ", " << y << ") of the picture: " << hex(sdl::pixelAt(s, int(ox), int(oy)));
        }
        EXPECT_EQ(shot.canvas().stats().posed, 1) << c.what;
        shot.canvas().invalidate();
        shot.render(one);
        EXPECT_EQ(shot.canvas().stats().rasterised, 1) << c.what << ": drawn again from the same texture";
    }
    HostStage one(lib, boxes);
    Clip h = one.create("halves");
    h.setPos(400, 240);
    sdl::SoftwareShot shot(lib);
    for (int frame = 0; frame < 12; ++frame) {
        h.setRotation(10 + frame * 7);
        SDL_Surface* s = shot.render(one);
        double ox, oy;
        Matrix::of(Pose{400, 240, 1, 1, 10.0 + frame * 7}).apply(25, 0, ox, oy);
        EXPECT_TRUE(near(sdl::pixelAt(s, int(ox), int(oy)), 0x0000ffff)) << "turning, frame " << frame;
    }
    EXPECT_LE(shot.canvas().stats().posed, 2);
}

}  // namespace

namespace {

// What is blended straight into a software frame gives, pixel for pixel, what SDL's blit of its
// texture gives: plain rectangles opaque, translucent, faded, both, and pictures of every alpha
// from 0 to 255, faded or not, over pictures and shapes, inside a mask.
TEST_F(Scene, WhatIsBlendedStraightIntoTheFrameIsWhatSdlWouldBlend) {
    std::ofstream(dir / "pictures/fade.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='40' viewBox='0 0 256 40'><defs>"
           "<linearGradient id='g'><stop offset='0' stop-color='#ff8040' stop-opacity='0'/>"
           "<stop offset='1' stop-color='#2040ff' stop-opacity='1'/></linearGradient></defs>"
           "<rect width='256' height='40' fill='url(#g)'/></svg>";
    Leaf fade;
    fade.kind = LeafKind::Picture;
    fade.picture = "pictures/fade.svg";
    fade.box = {0, 0, 256, 40};
    lib.add(leaf("fade", fade));
    for (double y : {20.0, 250.0, 430.0}) {
        Clip f = stage->create("fade");
        f.setPos(y / 2, y);
        Clip faded = stage->create("fade");  // and faded
        faded.setPos(y / 2 + 260, y);
        faded.setAlpha(y / 480);
    }
    stage->create("disc").setAlpha(0.6);  // opaque where it is not clear, faded
    const Rgba fills[] = {0x0d0818a8, 0x030504ff, 0xffffff10, 0x80ff2001, 0x123456fe};
    const double alphas[] = {1, 0.95, 0.5, 0.02};
    Symbol masked;
    masked.name = "masked";
    masked.mask = Rect{10, 10, 300, 200};
    int n = 0;
    for (Rgba fill : fills)
        for (double alpha : alphas) {
            std::string name = "sheet" + std::to_string(n);
            lib.add(leaf(name, rect({0, 0, 400, 300}, fill)));
            Layer L;
            Placement p;
            p.symbol = name;
            p.pose.x = 20.0 * (n % 5) - 40;
            p.pose.y = 12.0 * (n / 5);
            p.pose.alpha = alpha;
            L.places.push_back(p);
            masked.layers.push_back(L);
            ++n;
        }
    lib.add(masked);
    Clip m = stage->create("masked");
    m.setPos(380, 150);
    sdl::SoftwareShot straight(lib), blitted(lib);
    blitted.canvas().setTarget(nullptr);
    SDL_Surface* a = straight.render(*stage);
    SDL_Surface* b = blitted.render(*stage);
    EXPECT_EQ(straight.canvas().stats().shapesRasterised, 1);  // the plate only
    // The sheets that show, the fades (mostly translucent) and the faded pictures; the disc drawn
    // whole, clear or opaque nearly everywhere, is SDL's.
    EXPECT_GE(straight.canvas().stats().blendedStraight, 16 + 3 + 3 + 1);
    EXPECT_EQ(blitted.canvas().stats().blendedStraight, 0);
    long differ = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) differ += sdl::pixelAt(a, x, y) != sdl::pixelAt(b, x, y);
    EXPECT_EQ(differ, 0);
}

}  // namespace

namespace {

// A halo is blended once into a texture of its own and copied from then on. Its pixels are those
// of its layers blended one by one over the frame (as a halo made anew frame after frame, here a
// fading one, is drawn), to within the rounding of the blends.
TEST_F(Scene, AHaloIsMadeOnceAndLooksAsItsLayersBlendedOneByOne) {
    Clip disc = stage->create("disc");
    disc.setPos(300, 150);
    disc.setGlow(Glow{0xff4000ff, 8, 3});
    sdl::SoftwareShot layered(lib);
    for (double alpha : {0.7, 0.8, 0.9, 1.0}) {
        disc.setAlpha(alpha);
        layered.render(*stage);
    }
    EXPECT_EQ(layered.canvas().stats().halos, 2);  // from the third frame running: layer by layer

    sdl::SoftwareShot prepared(lib);
    prepared.render(*stage);
    prepared.canvas().invalidate();
    SDL_Surface* got = prepared.render(*stage);
    EXPECT_EQ(prepared.canvas().stats().halos, 1);  // the second frame copies the first one's
    SDL_Surface* want = layered.render(*stage);
    int worst = 0;
    for (int y = 130; y < 370; ++y)
        for (int x = 280; x < 520; ++x) {
            Rgba a = sdl::pixelAt(got, x, y), b = sdl::pixelAt(want, x, y);
            for (int shift : {24, 16, 8})
                worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        }
    EXPECT_LE(worst, 8);  // each of the 24 blends rounds down, over the frame or in the halo's texture
    EXPECT_GT(int(sdl::pixelAt(got, 297, 200) >> 24), 0x60);  // the halo is there, left of the disc
}

}  // namespace
