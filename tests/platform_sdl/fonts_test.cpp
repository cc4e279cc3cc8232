// The shipped fonts are subsets (tools/subset_fonts.sh): every character the game can show must
// be in both faces. Checked against printable ASCII and Latin-1, every text of the art (symbols
// and the texts placements give), and every character written in the game's sources (the
// shell's strings). A miss names the character and where it is; run tools/subset_fonts.sh.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Main_Game/TextWrap.h"
#include "display/art_loader.h"

namespace {

namespace fs = std::filesystem;

// The code points of UTF-8 text (bytes that do not decode are skipped).
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n; ++k) cp = cp << 6 | (s[i + k] & 0x3f);
        out.push_back(cp);
        i += n;
    }
    return out;
}

struct Fonts : ::testing::Test {
    display::Library lib;
    std::map<std::string, TTF_Font*> faces;
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_TRUE(display::loadArt(TD_ART_DIR, lib).empty());
        for (const std::string& file : {lib.font, lib.boldFont}) {
            if (file.empty()) continue;
            TTF_Font* f = TTF_OpenFont((lib.root + "/" + file).c_str(), 16);
            ASSERT_NE(f, nullptr) << file;
            faces[file] = f;
        }
        ASSERT_FALSE(faces.empty());
    }
    void TearDown() override {
        for (auto& [n, f] : faces) TTF_CloseFont(f);
        TTF_Quit();
    }
    // Every character of `text` that some face lacks, said with `where`.
    void expectCovered(const std::string& text, const std::string& where) {
        for (char32_t cp : codePoints(text)) {
            if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) continue;  // controls: never drawn
            for (auto& [file, f] : faces)
                EXPECT_TRUE(TTF_GlyphIsProvided32(f, Uint32(cp)))
                    << file << " lacks U+" << std::hex << std::uppercase << unsigned(cp) << " of " << where;
        }
    }
};

TEST_F(Fonts, CoverPrintableAsciiAndLatin1) {
    std::string all;
    for (char32_t cp = 0x20; cp <= 0xff; ++cp) {
        if (cp >= 0x7f && cp < 0xa0) continue;
        if (cp < 0x80) all += char(cp);
        else all += {char(0xc0 | (cp >> 6)), char(0x80 | (cp & 0x3f))};
    }
    expectCovered(all, "printable ASCII and Latin-1");
}

TEST_F(Fonts, CoverEveryTextOfTheArt) {
    int texts = 0;
    for (auto& [name, sym] : lib.all()) {
        if (sym.leaf.kind == display::LeafKind::Text) expectCovered(sym.leaf.text, "symbol " + name), ++texts;
        for (auto& layer : sym.layers)
            for (auto& place : layer.places)
                if (place.text) expectCovered(*place.text, "a placement in " + name), ++texts;
    }
    EXPECT_GT(texts, 0);  // the art has texts: the walk found them
}

TEST_F(Fonts, CoverEveryCharacterOfTheGamesSources) {
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(fs::path(TD_TEST_DIR).parent_path() / "packages")) {
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        expectCovered(text.str(), e.path().filename().string());
        ++files;
    }
    EXPECT_GT(files, 0);
}

// The game breaks a hint into lines by the faces' advance widths (TextWrap.h): every line it
// makes must fit the hint card's field as SDL_ttf draws it (glyphs on whole pixels, kerned), in
// the window at the design size and at twice it.
TEST_F(Fonts, HintLinesFitTheirFieldAsDrawn) {
    const display::Symbol* field = lib.find("hint_tier_txt");
    ASSERT_NE(field, nullptr);
    const display::TextStyle& style = field->leaf.style;
    const double width = field->leaf.box.w - 4;  // less the field's gutters
    const std::string face = style.bold && !lib.boldFont.empty() ? lib.boldFont : lib.font;
    const char* hints[] = {
        "The small brass key from the tin box fits the drawer of the writing desk.",
        "WHOM WOMEN WARMLY WELCOME: MMMM WWWW MW MW MW MW MW MW",
        "Set the wheels to 3 4 6, then 8 0 9 and 1 2 7, and pull the lever.",
        "ill-lit lily tilt fill lilt till ill-lit lily tilt fill lilt till",
        "Use the lantern's wick (the one you found) on the lamp; then look again.",
        "Déjà vu: the café's façade shows ½ of the œuvre, naïve but true.",
    };
    for (int scale : {1, 2}) {
        TTF_Font* f = TTF_OpenFont((lib.root + "/" + face).c_str(), int(style.size) * scale);
        ASSERT_NE(f, nullptr) << face;
        for (const char* hint : hints)
            for (const std::string& line : game::wrapText(hint, width, style.size, style.bold)) {
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(f, line.c_str(), &w, &h), 0);
                EXPECT_LE(w, width * scale) << face << " at " << scale << "x: \"" << line << "\"";
            }
        TTF_CloseFont(f);
    }
}

}  // namespace
