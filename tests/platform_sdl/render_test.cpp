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
    EXPECT_EQ(first.shapesRasterised, 3);  // the background, the plate, the veil; the rotated bar is triangles
    shot.render(*stage);
    EXPECT_EQ(shot.canvas().stats().rasterised, 1);
    EXPECT_EQ(shot.canvas().stats().textsRendered, 1);
    EXPECT_EQ(shot.canvas().stats().shapesRasterised, 3);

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
        auto rgb = [&](int x, int y) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch + x * 4;
            return Rgba(p[0]) << 24 | Rgba(p[1]) << 16 | Rgba(p[2]) << 8 | 0xff;
        };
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
