// The shipped copy of the art (tools/ship_art.cpp, in the build tree) against the art as written:
// the same symbols, and every picture drawn to the same pixels at the size its symbol gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "display/art_loader.h"
#include "platform/sdl/svg_pictures.h"

namespace {

// A load error becomes a non-fatal failure of the running test, and the library is returned all
// the same, so the caller goes on to compare whatever was read.
display::Library load(const std::string& root) {
    display::Library lib;
    for (auto& e : display::loadArt(root, lib)) ADD_FAILURE() << e.text();
    return lib;
}

TEST(ShippedArt, HasTheSymbolsOfTheArtAsWritten) {
    display::Library written = load(TD_ART_SOURCE), shipped = load(TD_ART_DIR);
    // The loop walks only the written names, so the equal count is what rules out extra shipped
    // symbols.
    ASSERT_EQ(shipped.all().size(), written.all().size());
    for (const auto& [name, s] : written.all()) {
        const display::Symbol* t = shipped.find(name);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->frames, s.frames) << name;
        EXPECT_EQ(t->labels, s.labels) << name;
        EXPECT_EQ(t->layers.size(), s.layers.size()) << name;
        EXPECT_EQ(t->leaf.picture, s.leaf.picture) << name;
        EXPECT_EQ(t->leaf.text, s.leaf.text) << name;
    }
    EXPECT_EQ(shipped.sounds, written.sounds);
    EXPECT_EQ(shipped.settings.value, written.settings.value);
}

TEST(ShippedArt, EveryPictureDrawsAsWritten) {
    display::Library lib = load(TD_ART_DIR);
    sdl::SvgFiles written(TD_ART_SOURCE), shipped(TD_ART_DIR);
    std::set<std::string> seen;
    for (const auto& [name, s] : lib.all()) {
        // Symbols may share a picture; it is drawn once, at the box size of the first symbol met
        // that uses it.
        if (s.leaf.picture.empty() || !seen.insert(s.leaf.picture).second) continue;
        // Rounded up to whole pixels and at least 1: a box of 20.2 by 0 is drawn at 21 by 1.
        int w = std::max(1, int(std::ceil(s.leaf.box.w))), h = std::max(1, int(std::ceil(s.leaf.box.h)));
        sdl::Surface a = written.rasterise(s.leaf.picture, w, h), b = shipped.rasterise(s.leaf.picture, w, h);
        ASSERT_TRUE(a && b) << s.leaf.picture;
        // The memcmp below measures both buffers by a's pitch, so unequal pitches must stop the
        // test first.
        ASSERT_EQ(a->pitch, b->pitch) << s.leaf.picture;
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, std::size_t(a->pitch) * a->h), 0) << s.leaf.picture;
    }
    // Without this, a library that loaded empty would pass with no picture compared.
    EXPECT_GT(seen.size(), 100u);
}

}  // namespace
