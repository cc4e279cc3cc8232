// A start's first frame from pictures rasterised ahead of time: the list kept beside the save, read
// back only within its limits, and a prepared picture taken by the canvas's ask, pixel for pixel
// what rasterising it then would give.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "../platform/temp_dir.h"
#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/sdl/first_frame_pictures.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/svg_pictures.h"
#include "platform/sdl/views_ahead.h"

namespace {

using sdl::Raster;

TEST(FirstFramePictures, WhatIsWrittenIsReadBack) {
    platform_test::TempDir dir;
    const std::string file = dir.file("first-frame-pictures.txt");
    const std::vector<Raster> list = {{"pictures/shell_bg.svg", 800, 480}, {"pictures/ui_disc.svg", 44, 44}};
    ASSERT_TRUE(sdl::writeFirstFramePictures(file, list));
    EXPECT_EQ(sdl::readFirstFramePictures(file, 1600, 960), list);
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));
    EXPECT_TRUE(sdl::readFirstFramePictures(dir.file("none.txt"), 1600, 960).empty());
}

// Each line that could make a start read outside the art or rasterise too much is passed over;
// the lines around it still count.
TEST(FirstFramePictures, ADamagedLineIsPassedOver) {
    const std::string damaged[] = {
        std::string("800 480 ..\0.svg", 15),  // a NUL: the file opened would be ".."
        "800 480 pictures/a\x7f.svg",           // other control characters
        "800 480 /etc/passwd.svg",           // outside the art folder
        "800 480 pictures/../../up.svg",     // climbing out of it
        "800 480 pictures/shell_bg.png",     // not an SVG
        "0 480 pictures/shell_bg.svg",       // no pixels
        "-5 480 pictures/shell_bg.svg",
        "1601 480 pictures/shell_bg.svg",    // wider than the output can be
        "800 99999999999 pictures/shell_bg.svg",
        "800 480 pictures/a.svg extra",      // more than three fields
        "800 pictures/shell_bg.svg",         // fewer
        "\x01\x02\xff garbage",
    };
    platform_test::TempDir dir;
    for (const std::string& line : damaged) {
        const std::string file = dir.file("list.txt");
        platform_test::writeBytes(file, std::string("10 10 pictures/a.svg\n") + line + "\n20 20 pictures/b.svg\n");
        EXPECT_EQ(sdl::readFirstFramePictures(file, 1600, 960),
                  (std::vector<Raster>{{"pictures/a.svg", 10, 10}, {"pictures/b.svg", 20, 20}}))
            << line;
    }
}

// The list is written beside the save without following links: a link at the temporary name or
// at the list's own is replaced, and what it points to stays as it was. A name the list cannot
// hold (a space, a control character) is left out.
TEST(FirstFramePictures, WritingFollowsNoLink) {
    platform_test::TempDir dir;
    const std::string file = dir.file("first-frame-pictures.txt");
    const std::string notes = dir.file("notes.txt");
    const std::vector<Raster> list = {{"pictures/shell_bg.svg", 800, 480}};
    for (const std::string& link : {file + ".new", file}) {
        SCOPED_TRACE(link);
        platform_test::writeBytes(notes, "someone's notes");
        std::filesystem::remove(link);
        std::filesystem::create_symlink(notes, link);
        ASSERT_TRUE(sdl::writeFirstFramePictures(file, list));
        EXPECT_EQ(platform_test::readBytes(notes), "someone's notes");
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_EQ(sdl::readFirstFramePictures(file, 1600, 960), list);
    }
    std::filesystem::create_symlink(dir.file("nowhere/at/all"), file + ".new");  // dangling: nothing is made there
    ASSERT_TRUE(sdl::writeFirstFramePictures(file, list));
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));

    ASSERT_TRUE(sdl::writeFirstFramePictures(
        file, {{"pictures/a.svg", 10, 10}, {std::string("pictures/b\0.svg", 15), 10, 10}, {"pictures/c\n.svg", 10, 10}}));
    EXPECT_EQ(platform_test::readBytes(file), "10 10 pictures/a.svg\n");
}

// Two outputs' worth of pixels at most, and no more entries than a first frame's list holds.
TEST(FirstFramePictures, AListReadsBackOnlyUpToItsLimits) {
    platform_test::TempDir dir;
    const std::string file = dir.file("list.txt");
    platform_test::writeBytes(file, "100 100 a.svg\n100 100 b.svg\n100 100 c.svg\n");
    EXPECT_EQ(sdl::readFirstFramePictures(file, 100, 200).size(), 3u);  // 30,000 of 40,000 pixels
    EXPECT_EQ(sdl::readFirstFramePictures(file, 100, 100).size(), 2u);  // 20,000 of 20,000
    std::string many;
    for (std::size_t i = 0; i < 2 * sdl::SvgFiles::kFirstAsked; ++i) many += "1 1 p" + std::to_string(i) + ".svg\n";
    platform_test::writeBytes(file, many);
    EXPECT_EQ(sdl::readFirstFramePictures(file, 100, 100).size(), sdl::SvgFiles::kFirstAsked);
}

TEST(SvgFiles, APreparedPictureIsTheOneRasterisingWouldGiveAndIsNotDrawnAgain) {
    platform_test::TempDir dir;
    platform_test::writeBytes(dir.file("glow.svg"),
                              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60' viewBox='0 0 100 60'>"
                              "<defs><radialGradient id='g' cx='40' cy='30' r='50' gradientUnits='userSpaceOnUse'>"
                              "<stop offset='0' stop-color='#ffd98a'/><stop offset='1' stop-color='#2a2446' "
                              "stop-opacity='0.2'/></radialGradient></defs>"
                              "<rect width='100' height='60' fill='url(#g)'/><circle cx='70' cy='20' r='9.5' "
                              "fill='#fff6e0' opacity='0.7'/></svg>");
    sdl::SvgFiles fresh(dir.path());
    sdl::Surface expected = fresh.rasterise("glow.svg", 123, 77);
    ASSERT_TRUE(expected);

    sdl::SvgFiles files(dir.path());
    files.prepare({"glow.svg", 123, 77});
    files.prepare({"glow.svg", 50, 50});  // a size the frame does not ask for
    files.prepare({"missing.svg", 10, 10});
    EXPECT_EQ(files.rasterised(), 2);
    sdl::Surface s = files.rasterise("glow.svg", 123, 77);
    ASSERT_TRUE(s);
    EXPECT_EQ(files.rasterised(), 2);  // taken, not drawn again
    ASSERT_EQ(s->pitch, expected->pitch);
    EXPECT_EQ(std::memcmp(s->pixels, expected->pixels, std::size_t(s->pitch) * s->h), 0);
    files.dropPrepared();
    EXPECT_TRUE(files.rasterise("glow.svg", 50, 50));
    EXPECT_EQ(files.rasterised(), 3);  // given up: drawn when asked
    EXPECT_TRUE(files.rasterise("glow.svg", 123, 77));  // asked again: kept, not a new entry
    EXPECT_EQ(files.firstAsked(), (std::vector<Raster>{{"glow.svg", 123, 77}, {"glow.svg", 50, 50}}));
}

// The list shipped with the art is what a first start's first frame draws: the loading screen's
// pictures at their sizes in an 800 × 480 window (when the art changes what that frame shows, the
// list is the one `twelvedoors --first-frame --save-dir DIR` writes into DIR), and in a larger
// window the same pictures.
TEST(FirstFramePictures, TheShippedListIsWhatTheFirstFrameDraws) {
    display::Library lib;
    ASSERT_TRUE(display::loadArt(TD_ART_DIR, lib).empty());
    const std::string shipped = std::string(TD_ART_DIR) + "/first-frame-pictures.txt";
    platform_test::TempDir saves;
    for (auto [w, h] : {std::pair{800, 480}, std::pair{1600, 960}}) {
        sdl::SvgPictures pictures(lib.root);
        headless::PlaySession session(lib, pictures, headless::SessionConfig{saves.path(), "", "linux"},
                                      game::Game::make);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
        {
            sdl::SdlCanvas canvas(renderer, lib, {}, &pictures.files());
            canvas.beginFrame();
            session.stage().render(canvas);
            canvas.endFrame();
        }
        // Every picture of the frame at its size, and no picture the frame does not draw (the
        // window's frame, drawn a moment later, may ask for a size or two more).
        std::set<std::string> listed, listedNames, drawn, drawnNames;
        for (const Raster& r : sdl::readShippedFirstFramePictures(shipped, w, h))
            listed.insert(std::to_string(r.w) + "x" + std::to_string(r.h) + " " + r.picture), listedNames.insert(r.picture);
        for (const Raster& r : pictures.files().firstAsked())
            drawn.insert(std::to_string(r.w) + "x" + std::to_string(r.h) + " " + r.picture), drawnNames.insert(r.picture);
        // (Scaled to another window, a size may come out a pixel off: that picture is drawn again.)
        if (w == 800) {
            for (const std::string& d : drawn) EXPECT_TRUE(listed.count(d)) << d << " is not listed";
        }
        EXPECT_EQ(listedNames, drawnNames) << "in a " << w << "x" << h << " window";
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(frame);
    }
}

// The zoom view of a hotspot the player can tap is prepared before it opens: its pictures, upright
// and turned, at the sizes the canvas then draws them, and made into textures, so that opening
// it rasterises nothing and makes no texture.
// A hotspot not marked tappable, or hidden, is passed over.
TEST(PicturesAhead, AZoomViewThatCanBeOpenedIsRasterisedBeforeItOpens) {
    platform_test::TempDir dir;
    const char* disc = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
                       "<circle cx='50' cy='50' r='50' fill='#00ff00'/></svg>";
    platform_test::writeBytes(dir.file("disc.svg"), disc);
    platform_test::writeBytes(dir.file("dot.svg"), disc);
    display::Library lib;
    lib.root = dir.path();
    auto picture = [&](const char* name, const char* file) {
        display::Symbol s;
        s.name = name;
        s.leaf.kind = display::LeafKind::Picture;
        s.leaf.picture = file;
        s.leaf.box = {0, 0, 100, 100};
        lib.add(s);
    };
    picture("dot", "dot.svg");
    picture("disc", "disc.svg");
    display::Symbol hotspot;
    hotspot.name = "hotspot";
    hotspot.frames = 2;
    hotspot.labels = {{"a1", 1}, {"a2", 2}};
    hotspot.stops = {1, 2};
    display::Layer longShot{1, 1, {}}, zoom{2, 2, {}};
    longShot.places.push_back(display::Placement{"", "dot", {}, {}, {}});
    display::Placement big{"", "disc", {}, {}, {}}, turned{"", "disc", {}, {}, {}};
    big.pose.scaleX = big.pose.scaleY = 3;
    turned.pose.x = 400;
    turned.pose.rotation = 20;
    zoom.places = {big, turned};
    hotspot.layers = {longShot, zoom};
    lib.add(hotspot);

    sdl::SvgPictures pictures(lib.root);
    display::HostStage stage(lib, pictures);
    display::Clip h = stage.create("hotspot"), hidden = stage.create("hotspot"), idle = stage.create("hotspot");
    h.setPos(10, 20);
    h.setButtonMode(true);
    hidden.setButtonMode(true);
    hidden.setVisible(false);
    hidden.setScale(2, 2);
    idle.setScale(0.5, 0.5);
    stage.processArrivals();
    sdl::PicturesAhead ahead = sdl::picturesAhead(stage, {}, 2, 2);  // an output twice the design area
    EXPECT_EQ(ahead.upright, (std::vector<Raster>{{"disc.svg", 600, 600}}));
    ASSERT_EQ(ahead.posed.size(), 1u);
    pictures.files().prepareAhead(ahead.upright, ahead.posed);
    pictures.files().finishAhead();
    EXPECT_EQ(pictures.files().preparedAhead(), 2);

    hidden.remove();
    idle.remove();
    h.gotoAndStop("a2");
    stage.processArrivals();
    const long before = pictures.files().rasterised();
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1600, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    {
        sdl::SdlCanvas canvas(renderer, lib, {}, &pictures.files());
        // Made into textures between frames, as the view will draw them, each once.
        EXPECT_EQ(canvas.uploadAhead(ahead.upright, ahead.posed, 8), 2);
        EXPECT_EQ(canvas.uploadAhead(ahead.upright, ahead.posed, 8), 0);
        // Asked ahead again at the window's next look, they are not rasterised again.
        pictures.files().prepareAhead(ahead.upright, ahead.posed);
        pictures.files().finishAhead();
        EXPECT_EQ(pictures.files().preparedAhead(), 2);
        canvas.beginFrame();
        stage.render(canvas);
        canvas.endFrame();
        EXPECT_EQ(canvas.stats().rasterised, 2);       // no texture made by the view's first frame...
        EXPECT_EQ(pictures.files().rasterised(), before);  // ...nor any picture drawn
        EXPECT_TRUE(pictures.files().firstAsked().empty());  // nor are they a first frame's pictures
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

}  // namespace
