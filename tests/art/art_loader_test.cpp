// The art loader: a good folder loads whole; each kind of fault in a manifest is refused with the
// file, symbol and field named, and leaves the library empty.
#include "display/art_loader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace display;

// An art folder in a temporary directory named ".../art", so messages read "art/<file>".
class ArtFolder {
public:
    // Lays down a small art folder that is complete but for level1.json, which the index names and
    // each test writes itself. A test that does not need that file replaces art.json instead.
    ArtFolder() {
        // GoogleTest gives null here when no test is running, so an ArtFolder must be made inside
        // a test body, not as a global.
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process number keeps test programs running side by side apart, and the test's name
        // keeps tests apart. Two folders alive at once in one test would share this path, so the
        // loops below make one per turn and let it go before the next.
        base_ = fs::temp_directory_path() /
                ("td-art-" + std::to_string(getpid()) + "-" + info->name());
        // Clears what an earlier run that was cut off may have left under the same name; a stray
        // file there could hide a "no file" fault.
        fs::remove_all(base_);
        root_ = base_ / "art";
        // Four letters stand in for each font, sound and picture. The good cases load with them,
        // so these tests cover that a file is present, not that its contents can be drawn or
        // played.
        for (const char* f : {"fonts/sans.ttf", "fonts/sans-bold.ttf", "sounds/button.ogg", "pictures/door.svg"})
            write(f, "stub");
        // The order of the manifests matters to the messages: shell.json is named first, so a
        // symbol defined in both files is reported in level1.json as "also defined in
        // art/shell.json".
        write("art.json", R"({
            "manifests": ["shell.json", "level1.json"],
            "sounds": {"button": "sounds/button.ogg"},
            "font": "fonts/sans.ttf", "boldFont": "fonts/sans-bold.ttf"
        })");
        // Symbols a level may place, in another manifest.
        write("shell.json", R"({"symbols": {
            "door":  {"picture": "pictures/door.svg", "box": [0, 0, 60, 120]},
            "plate": {"rect": {"fill": "#806040"}, "box": [0, 0, 60, 60]}
        }})");
    }
    // Removes `base_`, not just the "art" folder inside it, so nothing stays behind in the
    // temporary directory.
    ~ArtFolder() { fs::remove_all(base_); }

    // Replaces the file if it exists, which is how a case puts a faulty art.json or shell.json
    // over the good one. Parent folders are made as needed.
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        // The stream is a temporary: it is closed, and its text flushed, at the end of this
        // statement, so a load on the next line sees the whole file.
        std::ofstream(root_ / rel) << text;
    }
    std::string root() const { return root_.string(); }

    // Loads the folder and gives each fault as its message text, in the order the loader returned
    // them. An empty list means the folder was accepted.
    std::vector<std::string> load(Library& lib) {
        std::vector<std::string> out;
        for (auto& e : loadArt(root(), lib)) out.push_back(e.text());
        return out;
    }

private:
    // `root_` is the "art" folder inside `base_`; its last name is what the expected messages
    // begin with.
    fs::path base_, root_;
};

// One faulty folder and what the loader must say of it. The good files of ArtFolder stay in place
// except where a case writes over them.
struct BadArt {
    const char* what;
    // Written for every case, even where the fault lies in another file, because the usual index
    // names level1.json and its absence would be a fault of its own.
    std::string level1;                        // the text of art/level1.json
    // Compared whole, so a missing message, an extra one or a changed order fails the case.
    std::vector<std::string> messages;         // every fault it must give, in order
    // Paths are relative to the art folder. The default lets a case whose fault is in level1.json
    // leave the field out.
    std::map<std::string, std::string> files = {};  // other files to write over the good ones
};

// Wraps symbols in a manifest.
std::string symbols(const std::string& body) { return R"({"symbols": {)" + body + "}}"; }

// Columns count characters from 1 and point at the end of the offending token: in `  "a":
// {"frames": 1e999}` the number fills columns 19 to 23, hence 23. Faults follow symbol names, not
// places in the file: "h" is written before "g" in the first hotspot case, yet the fault of "g" is
// expected first. Faults that need other symbols, such as "no symbol", come after those a symbol
// shows by itself, so place[1] can precede place[0]. A fault shared by all copies of a ranged
// placement is expected once.
const std::vector<BadArt> kBadArt = {
    {"syntax error, with its line and column",
     "{\"symbols\": {\n  \"a\": {\"frames\": 2,}\n}}",
     {"art/level1.json: line 2, column 21: syntax error while parsing object key - unexpected '}'; expected string literal"}},
    {"a number too large for a double, with its line and column",
     "{\"symbols\": {\n  \"a\": {\"frames\": 1e999}\n}}",
     {"art/level1.json: line 2, column 23: number overflow parsing '1e999'"}},
    {"a number too large in the folder index",
     symbols(""),
     {"art/art.json: line 1, column 44: number overflow parsing '-1e999'"},
     {{"art.json", R"({"manifests": ["shell.json"], "font": -1e999})"}}},
    {"not JSON at all", "", {"art/level1.json: line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"}},
    // A manifest that cannot be read hides its symbols: the placements of them elsewhere are not
    // reported as well, nor one of a symbol that is nowhere (it may be in the broken file).
    {"a manifest that does not parse is its one fault",
     symbols(R"("a": {"layers": [{"place": [{"symbol": "door"}, {"symbol": "plate"}, {"symbol": "nowhere"}]}]})"),
     {"art/shell.json: line 2, column 7: syntax error while parsing object - unexpected string literal; expected '}'"},
     {{"shell.json", "{\"symbols\": {\"door\": {\"frames\": 1}\n\"plate\": {\"frames\": 1}}}"}}},
    {"a manifest without symbols is its one fault",
     symbols(R"("a": {"layers": [{"place": [{"symbol": "door"}]}]})"),
     {"art/shell.json: symbols: must be an object of name: symbol"},
     {{"shell.json", R"({"symbols": ["door"]})"}}},
    {"comments are allowed, a stray field is not",
     symbols(R"("a": {"frames": 2, /* a note */ "colour": 1} // the last symbol
)"),
     {"art/level1.json: symbol \"a\": colour: unknown field in a timeline symbol"}},
    {"a field of another kind of symbol",
     symbols(R"("a": {"picture": "pictures/door.svg", "box": [0, 0, 1, 1], "frames": 2})"),
     {"art/level1.json: symbol \"a\": frames: does not belong in a picture"}},
    {"unknown field in a placement",
     symbols(R"("a": {"layers": [{"place": [{"symbol": "door", "rot": 5}]}]})"),
     {"art/level1.json: symbol \"a\": layers[0].place[0].rot: unknown field in a placement"}},
    {"unknown field at the top of a manifest", R"({"symbol": {}, "symbols": {}})",
     {"art/level1.json: symbol: unknown field in a manifest"}},
    {"wrong types",
     symbols(R"("a": {"frames": "2", "stops": 1, "layers": [{"frames": [1, 1], "place": [{"symbol": "door", "x": "3"}]}]},
                "t": {"text": 480, "box": [0, 0, 10, 10], "bold": 1})"),
     {"art/level1.json: symbol \"a\": frames: must be a whole number",
      "art/level1.json: symbol \"a\": stops: must be a list of frames",
      "art/level1.json: symbol \"a\": layers[0].place[0].x: must be a number",
      "art/level1.json: symbol \"t\": text: must be text",
      "art/level1.json: symbol \"t\": bold: must be true or false"}},
    {"placement without a symbol",
     symbols(R"("a": {"layers": [{"place": [{"symbol": "door"}, {"name": "clickmc", "x": 3}]}]})"),
     {"art/level1.json: symbol \"a\": layers[0].place[1].symbol: missing: a placement names the symbol it places"}},
    {"placement of a symbol that does not exist",
     symbols(R"("m5_1": {"frames": 3, "layers": [{}, {}, {"frames": [1, 3], "place": [{"symbol": "dor"}]}]})"),
     {"art/level1.json: symbol \"m5_1\": layers[2].place[0].symbol: no symbol \"dor\""}},
    {"label outside the frames",
     symbols(R"("a": {"frames": 12, "labels": {"a1": 1, "a4": 13, "a0": 0}})"),
     {"art/level1.json: symbol \"a\": labels.a0: frame 0 is not within 1..12",
      "art/level1.json: symbol \"a\": labels.a4: frame 13 is not within 1..12"}},
    {"two labels on one frame",
     symbols(R"("a": {"frames": 3, "labels": {"a1": 1, "a2": 1}})"),
     {"art/level1.json: symbol \"a\": labels.a2: frame 1 already has label \"a1\""}},
    {"one label twice", symbols(R"("a": {"frames": 3, "labels": {"a1": 1, "a1": 2}})"),
     {"art/level1.json: symbol \"a\": labels.a1: given twice"}},
    {"layer span outside the frames",
     symbols(R"("a": {"frames": 12, "layers": [{"frames": [3, 13]}, {"frames": [5, 4]}, {"frames": [0, 2]}, {"frames": 3}]})"),
     {"art/level1.json: symbol \"a\": layers[0].frames: span 3..13 is not within 1..12",
      "art/level1.json: symbol \"a\": layers[1].frames: span 5..4 is not within 1..12",
      "art/level1.json: symbol \"a\": layers[2].frames: span 0..2 is not within 1..12",
      "art/level1.json: symbol \"a\": layers[3].frames: must be [first, last]"}},
    {"stops outside the frames or twice",
     symbols(R"("a": {"frames": 4, "stops": [1, 5, 4, 1]})"),
     {"art/level1.json: symbol \"a\": stops[1]: frame 5 is not within 1..4",
      "art/level1.json: symbol \"a\": stops[3]: frame 1 given twice"}},
    {"a symbol name in two manifests", symbols(R"("door": {"frames": 1})"),
     {"art/level1.json: symbol \"door\": also defined in art/shell.json"}},
    {"a symbol name twice in one manifest", symbols(R"("a": {}, "a": {})"),
     {"art/level1.json: symbol \"a\": defined twice in this file"}},
    {"bad colours",
     symbols(R"("r": {"rect": {"fill": "#12345g", "stroke": "red"}, "box": [0, 0, 1, 1]},
                "t": {"text": "", "color": "#fff", "box": [0, 0, 1, 1]})"),
     {"art/level1.json: symbol \"r\": rect.fill: bad colour \"#12345g\": use #rrggbb or #rrggbbaa",
      "art/level1.json: symbol \"r\": rect.stroke: bad colour \"red\": use #rrggbb or #rrggbbaa",
      "art/level1.json: symbol \"t\": color: bad colour \"#fff\": use #rrggbb or #rrggbbaa"}},
    {"a picture that is not there or outside the folder",
     symbols(R"("a": {"picture": "pictures/dor.svg", "box": [0, 0, 1, 1]},
                "b": {"picture": "../art/pictures/door.svg", "box": [0, 0, 1, 1]})"),
     {"art/level1.json: symbol \"a\": picture: no file \"pictures/dor.svg\"",
      "art/level1.json: symbol \"b\": picture: must be a path inside the art folder"}},
    {"a sound, a font or a manifest that is not there",
     symbols(""),
     {"art/art.json: manifests[2]: no file \"level2.json\"",
      "art/art.json: sounds.bg: no file \"sounds/music.ogg\"",
      "art/art.json: font: no file \"fonts/serif.ttf\""},
     {{"art.json", R"({"manifests": ["shell.json", "level1.json", "level2.json"],
                       "sounds": {"button": "sounds/button.ogg", "bg": "sounds/music.ogg"},
                       "font": "fonts/serif.ttf"})"}}},
    {"art.json without manifests or font, or with a stray field", symbols(""),
     {"art/art.json: manifests: missing: the list of symbol manifests",
      "art/art.json: font: missing: the font of the text fields",
      "art/art.json: music: unknown field in art.json"},
     {{"art.json", R"({"music": "sounds/button.ogg"})"}}},
    {"box sizes of 0 or below, and a leaf without a box",
     symbols(R"("a": {"rect": {}, "box": [0, 0, 0, 10]}, "b": {"ellipse": {}, "box": [0, 0, 10, -1]},
                "c": {"text": "x"}, "d": {"hit": [0, 0, 5], "frames": 1})"),
     {"art/level1.json: symbol \"a\": box: width and height must be above 0",
      "art/level1.json: symbol \"b\": box: width and height must be above 0",
      "art/level1.json: symbol \"c\": box: missing: a text is drawn into its box [x, y, w, h]",
      "art/level1.json: symbol \"d\": hit: must be [x, y, w, h]"}},
    {"a symbol that contains itself",
     symbols(R"("a": {"layers": [{"place": [{"symbol": "door"}, {"symbol": "b"}]}]},
                "b": {"layers": [{"place": [{"symbol": "c"}]}]},
                "c": {"layers": [{"place": [{"symbol": "a"}]}]},
                "s": {"layers": [{"place": [{"symbol": "s"}]}]})"),
     {"art/level1.json: symbol \"c\": layers[0].place[0].symbol: \"a\" contains itself: a -> b -> c -> a",
      "art/level1.json: symbol \"s\": layers[0].place[0].symbol: \"s\" contains itself: s -> s"}},
    {"one instance name on overlapping spans",
     symbols(R"("a": {"frames": 8, "layers": [
                  {"frames": [1, 5], "place": [{"name": "clickmc", "symbol": "door"}]},
                  {"frames": [6, 8], "place": [{"name": "clickmc", "symbol": "plate"}]},
                  {"frames": [5, 6], "place": [{"name": "lid", "symbol": "plate"}, {"name": "clickmc", "symbol": "door"}]},
                  {"frames": [2, 2], "place": [{"name": "lid", "symbol": "door"}]}]})"),
     {"art/level1.json: symbol \"a\": layers[2].place[1].name: instance \"clickmc\" is also layers[0].place[0] over frames 1..5"}},
    {"poses: alpha outside 0..1, scale twice, a motion over one frame",
     symbols(R"("a": {"frames": 4, "layers": [
                  {"frames": [1, 4], "place": [{"symbol": "door", "alpha": 1.5, "to": {"alpha": -1, "name": "x"}}]},
                  {"frames": [2, 2], "place": [{"symbol": "door", "scale": 2, "scaleX": 1, "to": {"x": 4}}]}]})"),
     {"art/level1.json: symbol \"a\": layers[0].place[0].alpha: must be within 0..1",
      "art/level1.json: symbol \"a\": layers[0].place[0].to.alpha: must be within 0..1",
      "art/level1.json: symbol \"a\": layers[0].place[0].to.name: does not belong in a pose",
      "art/level1.json: symbol \"a\": layers[1].place[0].scale: give either scale or scaleX/scaleY",
      "art/level1.json: symbol \"a\": layers[1].place[0].to: the layer spans one frame, so there is nothing to move over"}},
    {"text style out of range, two kinds of leaf",
     symbols(R"("t": {"text": "x", "box": [0, 0, 9, 9], "size": 0, "align": "middle"},
                "u": {"text": "x", "picture": "pictures/door.svg", "box": [0, 0, 9, 9]})"),
     {"art/level1.json: symbol \"t\": size: must be above 0",
      "art/level1.json: symbol \"t\": align: must be \"left\", \"center\" or \"right\", not \"middle\"",
      "art/level1.json: symbol \"u\": a leaf is one of picture, text, rect or ellipse, not both \"picture\" and \"text\""}},
    // The shorthands: a hotspot, a text on a placement, ranges.
    {"a hotspot with timeline fields, a stray field, or not an object",
     symbols(R"("h": {"hotspot": {"name": "m1", "longShot": "door", "zoom": "plate"}, "frames": 2, "layers": []},
                "g": {"hotspot": "door"},
                "p": {"picture": "pictures/door.svg", "box": [0, 0, 1, 1], "hotspot": {}})"),
     {"art/level1.json: symbol \"g\": hotspot: must be an object",
      "art/level1.json: symbol \"h\": hotspot.zoom: unknown field in a hotspot",
      "art/level1.json: symbol \"h\": frames: does not belong in a hotspot symbol (it has the frames, labels, stops and layers of a hotspot)",
      "art/level1.json: symbol \"h\": layers: does not belong in a hotspot symbol (it has the frames, labels, stops and layers of a hotspot)",
      "art/level1.json: symbol \"p\": hotspot: does not belong in a picture"}},
    {"a hotspot's mirror without a name, its close-up and extras faulty",
     symbols(R"("h": {"hotspot": {"longShot": "door"}},
                "k": {"hotspot": {"name": "m2", "closeUp": "dor", "onCloseUp": [{"symbol": "plate", "alpha": 2}], "onLongShot": {}}},
                "n": {"hotspot": {"name": "m3"}},
                "o": {"hotspot": {"name": "m4", "longShot": "door", "onLongShot": [{"name": "m4_2", "symbol": "plate"}]}})"),
     {"art/level1.json: symbol \"h\": hotspot.longShot: needs the hotspot's \"name\": the instance is <name>_2",
      "art/level1.json: symbol \"k\": hotspot.onLongShot: must be a list",
      "art/level1.json: symbol \"k\": hotspot.onCloseUp[0].alpha: must be within 0..1",
      "art/level1.json: symbol \"n\": hotspot.name: names the instances of \"longShot\" and \"closeUp\", and there is neither",
      "art/level1.json: symbol \"o\": hotspot.onLongShot[0].name: instance \"m4_2\" is also hotspot.longShot over frames 1..1",
      "art/level1.json: symbol \"k\": hotspot.closeUp: no symbol \"dor\""}},
    {"a text on a placement of something that is not a text field, or not text",
     symbols(R"("a": {"layers": [{"place": [{"symbol": "door", "text": "6"}, {"symbol": "digit", "text": 6}, {"symbol": "digit", "text": "6"}]}]},
                "digit": {"text": "0", "box": [0, 0, 10, 10]})"),
     {"art/level1.json: symbol \"a\": layers[0].place[1].text: must be text",
      "art/level1.json: symbol \"a\": layers[0].place[0].text: \"door\" is not a text field, so it takes no text"}},
    {"bad ranges in a placement",
     symbols(R"("a": {"layers": [{"place": [
                  {"name": "m{1..}", "symbol": "door"}, {"name": "m{3..1}", "symbol": "door"},
                  {"name": "m{1}", "symbol": "door"}, {"name": "m{1..2}{1..2}", "symbol": "door"},
                  {"name": "m1}", "symbol": "door"}]}]})"),
     {"art/level1.json: symbol \"a\": layers[0].place[0].name: bad range \"m{1..}\": use one {first..last} or {a,b,c}",
      "art/level1.json: symbol \"a\": layers[0].place[1].name: bad range \"m{3..1}\": use one {first..last} or {a,b,c}",
      "art/level1.json: symbol \"a\": layers[0].place[2].name: bad range \"m{1}\": use one {first..last} or {a,b,c}",
      "art/level1.json: symbol \"a\": layers[0].place[3].name: bad range \"m{1..2}{1..2}\": use one {first..last} or {a,b,c}",
      "art/level1.json: symbol \"a\": layers[0].place[4].name: bad range \"m1}\": use one {first..last} or {a,b,c}"}},
    {"ranges that count differently, steps without a range, a fault in every copy",
     symbols(R"("a": {"layers": [{"place": [
                  {"name": "f{1..4}", "symbol": "door", "text": "{1,2,3}"},
                  {"name": "f", "symbol": "door", "dx": 60}, {"name": "g{1..2}", "symbol": "door", "dy": "60"},
                  {"name": "s{1..3}", "symbol": "door", "alpha": 2}]}]})"),
     {"art/level1.json: symbol \"a\": layers[0].place[0].text: gives 3 copies where name gives 4",
      "art/level1.json: symbol \"a\": layers[0].place[1].dx: steps the copies of a repeated placement: give its name, symbol or text a {first..last} range",
      "art/level1.json: symbol \"a\": layers[0].place[2].dy: must be a number",
      "art/level1.json: symbol \"a\": layers[0].place[3].alpha: must be within 0..1"}},
    {"copies of one name on one frame, and copies of a symbol that does not exist",
     symbols(R"("a": {"layers": [{"place": [{"name": "t", "symbol": "digit", "text": "{1,2}"}, {"symbol": "d{1..2}"}]}]},
                "d1": {}, "digit": {"text": "0", "box": [0, 0, 10, 10]})"),
     {"art/level1.json: symbol \"a\": layers[0].place[0].name: instance \"t\" is also layers[0].place[0] over frames 1..1",
      "art/level1.json: symbol \"a\": layers[0].place[1].symbol: no symbol \"d2\""}},
    {"a layer repeated over frames outside the timeline, or with a placement that counts differently",
     symbols(R"("a": {"frames": 3, "layers": [{"frames": "{0..2}"}, {"frames": "{2,x}"}, {"frames": "2"}, {"frames": "{1..}"},
                  {"frames": "{1..3}", "place": [{"symbol": "door"}, {"name": "f{1..2}", "symbol": "door"}]},
                  {"frames": "{1..3}", "place": [{"name": "g", "symbol": "door", "to": {"x": 1}}]},
                  {"frames": "{1..3}", "place": [{"symbol": "dor"}]}]})"),
     {"art/level1.json: symbol \"a\": layers[0].frames: frame \"0\" is not within 1..3",
      "art/level1.json: symbol \"a\": layers[1].frames: frame \"x\" is not within 1..3",
      "art/level1.json: symbol \"a\": layers[2].frames: must be [first, last] or a range of frames \"{first..last}\"",
      "art/level1.json: symbol \"a\": layers[3].frames: bad range \"{1..}\": use one {first..last} or {a,b,c}",
      "art/level1.json: symbol \"a\": layers[4].place[1]: repeats 2 times in a layer repeated over 3 frames",
      "art/level1.json: symbol \"a\": layers[5].place[0].to: the layer spans one frame, so there is nothing to move over",
      "art/level1.json: symbol \"a\": layers[6].place[0].symbol: no symbol \"dor\""}},
};

// Runs the whole table. Each case gets a fresh folder and library, so nothing one case wrote can
// excuse or cause a fault in the next.
TEST(ArtLoader, RefusesBadArtNamingFileSymbolAndField) {
    for (const BadArt& c : kBadArt) {
        // Adds the case's description to any failure below, since the line number is the same for
        // every row.
        SCOPED_TRACE(c.what);
        ArtFolder art;
        art.write("level1.json", c.level1);
        // Written after level1.json, so a case could replace that file here too.
        for (auto& [file, text] : c.files) art.write(file, text);
        Library lib;
        // Put in before the load, so that the check for emptiness proves the loader cleared the
        // library. Without it a loader that merely added nothing would pass as well.
        Symbol leftOver;
        leftOver.name = "left over";
        lib.add(leftOver);
        // Not an assertion that ends the test: the remaining cases still run after one has failed,
        // and all wrong messages show in a single run.
        EXPECT_EQ(art.load(lib), c.messages);
        EXPECT_TRUE(lib.all().empty()) << "a refused folder leaves the library empty";
    }
}

// A chain of symbols is as long as the art makes it: each link places the next one twice, and the
// chain loads; closed into a loop, it is refused at the link that closes it.
TEST(ArtLoader, ALongChainOfSymbolsLoadsAndALongLoopIsRefused) {
    // Long enough that a walk calling itself once per link would be likely to run out of stack. As
    // each link places the next twice, a walk that did not remember finished symbols would also
    // follow 2 to the power of 100000 paths and never end.
    constexpr int kLinks = 100000;
    auto chain = [&](bool closed) {
        std::string body;
        for (int i = 0; i < kLinks; ++i) {
            // Links 0 to 99998 name the one after them. The last, s99999, names "s0" when the
            // chain is closed, or "door" from shell.json when it is open, so the open chain ends
            // at a symbol that exists.
            std::string next = i + 1 < kLinks ? "s" + std::to_string(i + 1) : closed ? "s0" : "door";
            // Each link has two layers with one placement each, which is why the two faults of the
            // closed chain differ in their layer number, 0 and 1.
            body += (i ? ",\n" : "") + ("\"s" + std::to_string(i) + "\": {\"layers\": [{\"place\": [{\"symbol\": \"" + next +
                                       "\"}]}, {\"place\": [{\"symbol\": \"" + next + "\"}]}]}");
        }
        return symbols(body);
    };
    ArtFolder art;
    art.write("level1.json", chain(false));
    Library lib;
    EXPECT_EQ(art.load(lib), std::vector<std::string>{});
    // The 100000 links plus "door" and "plate" from shell.json.
    EXPECT_EQ(lib.all().size(), kLinks + 2u);

    // The same folder and library again, with only this file changed: the step that closes the
    // loop is the sole difference between the text accepted above and the one refused here.
    art.write("level1.json", chain(true));
    std::vector<std::string> faults = art.load(lib);
    // Must stop the test when it fails, because both entries are indexed below.
    ASSERT_EQ(faults.size(), 2u);  // each of the last link's two placements closes the loop
    std::string last = "s" + std::to_string(kLinks - 1);
    for (int layer : {0, 1}) {
        const std::string& f = faults[layer];
        // A search allowed to match only at position 0, so the message must begin with this text.
        // The whole is not compared, as it names every link of the loop; for the same reason a
        // failure prints just 200 characters.
        EXPECT_EQ(f.rfind("art/level1.json: symbol \"" + last + "\": layers[" + std::to_string(layer) +
                              "].place[0].symbol: \"s0\" contains itself: s0 -> s1 -> ", 0), 0u)
            << f.substr(0, 200);
        // The way back to the start: " -> s99998 -> s99999 -> s0". With the beginning checked
        // above, this shows that the path runs round the whole loop.
        std::string end = " -> s" + std::to_string(kLinks - 2) + " -> " + last + " -> s0";
        EXPECT_EQ(f.substr(f.size() - end.size()), end);
    }
}

// One manifest with a timeline, each kind of leaf and an empty symbol, checked field by field
// after loading. It pins the defaults as much as the given values, so a new default in the loader
// shows up here.
TEST(ArtLoader, LoadsTimelinesLeavesAndTheFolderIndex) {
    ArtFolder art;
    // Labels and stops are given out of order on purpose, and the text holds a comment, which the
    // loader must accept. The two "clickmc" placements are allowed because their spans, 1..1 and
    // 3..11, do not meet.
    art.write("level1.json", R"({
      // one room: a timeline with a door that swings over frames 3..11
      "symbols": {
        "m5_1": {
          "frames": 12,
          "labels": {"a4": 12, "a1": 1, "a3": 3, "a2": 2},
          "stops": [12, 1, 2],
          "hit": [0, 0, 600, 400],
          "layers": [
            {"frames": [1, 12], "place": [{"symbol": "bg"}]},
            {"frames": [1, 1], "place": [{"name": "clickmc", "symbol": "plate", "x": 310, "y": 140, "scale": 0.5}]},
            {"frames": [3, 11], "place": [{"name": "clickmc", "symbol": "door", "x": 10, "rotation": 90,
                                           "to": {"x": 40, "alpha": 0}}]},
            {"place": [{"symbol": "TimeTxtBox", "alpha": 0.5, "scaleX": 2, "scaleY": 3}]}
          ]
        },
        "bg": {"picture": "pictures/door.svg", "box": [0, 0, 600, 400]},
        "TimeTxtBox": {"text": "480", "box": [0, 0, 80, 30], "size": 20, "color": "#ffffff80", "align": "center", "bold": true},
        "knob": {"ellipse": {"fill": "#c0a060", "stroke": "#302010", "width": 2}, "box": [-20, -20, 40, 40]},
        "frame": {"rect": {"stroke": "#302010", "width": 3, "radius": 6}, "box": [0, 0, 60, 60]},
        "empty": {}
      }
    })");
    Library lib;
    // The lookups below follow pointers into the library without testing each one, so the test
    // must end here if the folder was refused.
    ASSERT_EQ(art.load(lib), std::vector<std::string>{});

    // The library keeps the folder as it was passed in, while the font and sound paths stay
    // relative to it, just as art.json has them.
    EXPECT_EQ(lib.root, art.root());
    EXPECT_EQ(lib.font, "fonts/sans.ttf");
    EXPECT_EQ(lib.boldFont, "fonts/sans-bold.ttf");
    EXPECT_EQ(lib.sounds, (std::map<std::string, std::string>{{"button", "sounds/button.ogg"}}));
    // Six symbols of this manifest, the empty one included, and "door" and "plate".
    EXPECT_EQ(lib.all().size(), 8u);  // the two of shell.json too

    const Symbol* m = lib.find("m5_1");
    ASSERT_NE(m, nullptr);
    // The file is recorded as messages write it, with the folder's name in front, not as a full
    // path.
    EXPECT_EQ(m->file, "art/level1.json");
    EXPECT_EQ(m->frames, 12);
    // Written as a4, a1, a3, a2 and expected from frame 1 to frame 12. Names and frames rise
    // together here, so this does not tell which of the two the loader sorts by.
    EXPECT_EQ(m->labels, (std::vector<std::pair<std::string, int>>{{"a1", 1}, {"a2", 2}, {"a3", 3}, {"a4", 12}}));
    // Given as 12, 1, 2; being a set, it holds them in rising order.
    EXPECT_EQ(m->stops, (std::set<int>{1, 2, 12}));
    // The box is optional, and reading it when absent would be undefined, hence the assertion
    // before its width is looked at.
    ASSERT_TRUE(m->hit);
    EXPECT_EQ(m->hit->w, 600);
    // A symbol with layers draws nothing of its own, so its leaf stays of kind None.
    EXPECT_EQ(m->leaf.kind, LeafKind::None);
    // Guards the indexing of `layers` below. The lists of placements are read with at(0), which
    // throws on an empty list instead of reading past it.
    ASSERT_EQ(m->layers.size(), 4u);
    EXPECT_EQ(m->layers[1].first, 1);
    EXPECT_EQ(m->layers[1].last, 1);
    const Placement& plate = m->layers[1].places.at(0);
    EXPECT_EQ(plate.name, "clickmc");
    EXPECT_EQ(plate.symbol, "plate");
    EXPECT_EQ(plate.pose.x, 310);
    EXPECT_EQ(plate.pose.y, 140);
    // The single "scale" of 0.5 must reach both axes. The last layer gives the two apart, 2 and 3,
    // to show that they are not mixed up.
    EXPECT_EQ(plate.pose.scaleX, 0.5);
    EXPECT_EQ(plate.pose.scaleY, 0.5);
    // Without "to" there is no end pose at all, as opposed to one equal to the start; a still
    // placement is told from a motion by this.
    EXPECT_FALSE(plate.to);
    // A motion: the fields "to" leaves out keep the starting pose.
    const Layer& swing = m->layers[2];
    EXPECT_EQ(swing.first, 3);
    EXPECT_EQ(swing.last, 11);
    const Placement& door = swing.places.at(0);
    EXPECT_EQ(door.pose.x, 10);
    EXPECT_EQ(door.pose.rotation, 90);
    // Asserted before the end pose is read through the optional.
    ASSERT_TRUE(door.to);
    EXPECT_EQ(door.to->x, 40);
    EXPECT_EQ(door.to->alpha, 0);
    EXPECT_EQ(door.to->rotation, 90);
    // A layer without "frames" spans the whole timeline.
    EXPECT_EQ(m->layers[3].first, 1);
    // The last frame comes from the symbol's own "frames", 12, so a layer that gives no span
    // follows the timeline when its length changes.
    EXPECT_EQ(m->layers[3].last, 12);
    const Pose& txt = m->layers[3].places.at(0).pose;
    EXPECT_EQ(txt.alpha, 0.5);
    EXPECT_EQ(txt.scaleX, 2);
    EXPECT_EQ(txt.scaleY, 3);

    const Leaf& bg = lib.find("bg")->leaf;
    EXPECT_EQ(bg.kind, LeafKind::Picture);
    EXPECT_EQ(bg.picture, "pictures/door.svg");
    EXPECT_EQ(bg.box.w, 600);
    const Leaf& t = lib.find("TimeTxtBox")->leaf;
    EXPECT_EQ(t.kind, LeafKind::Text);
    EXPECT_EQ(t.text, "480");
    EXPECT_EQ(t.style.size, 20);
    // Colours are held as 0xRRGGBBAA. The eight digits of "#ffffff80" are taken as they stand, so
    // the opacity is 0x80, about one half.
    EXPECT_EQ(t.style.color, 0xffffff80u);
    EXPECT_EQ(t.style.align, TextStyle::Align::Center);
    EXPECT_TRUE(t.style.bold);
    const Leaf& knob = lib.find("knob")->leaf;
    EXPECT_EQ(knob.kind, LeafKind::Ellipse);
    // Six digits get full opacity: "#c0a060" becomes 0xc0a060ff.
    EXPECT_EQ(knob.fill, 0xc0a060ffu);
    EXPECT_EQ(knob.stroke, 0x302010ffu);
    EXPECT_EQ(knob.strokeWidth, 2);
    // The box may start below zero: x -20 and width 40 put the symbol's own origin in the middle
    // of the ellipse.
    EXPECT_EQ(knob.box.x, -20);
    const Leaf& frame = lib.find("frame")->leaf;
    EXPECT_EQ(frame.kind, LeafKind::Rect);
    EXPECT_EQ(frame.fill, 0x00000000u);  // no fill: only the outline is drawn
    EXPECT_EQ(frame.radius, 6);
    // An empty object is a valid symbol: a timeline of one frame with nothing on it, not a fault.
    const Symbol* empty = lib.find("empty");
    EXPECT_EQ(empty->frames, 1);
    EXPECT_TRUE(empty->layers.empty());
}

// A symbol as text: everything the loader makes of it, to compare a shorthand with the symbol
// it stands for.
std::string describe(const Symbol& s) {
    // Writes one line of frames, labels and stops, then one line for each layer, its placements in
    // order. The symbol's own name, its file, its hit box and its leaf are not written, so symbols
    // differing only there give the same text.
    std::ostringstream o;
    // Used for the start pose and for the end pose alike, so a field added to Pose needs to be
    // written just here to be compared in both.
    auto pose = [&](const Pose& p) {
        o << p.x << "," << p.y << " s" << p.scaleX << "," << p.scaleY << " r" << p.rotation << " a" << p.alpha;
    };
    o << "frames " << s.frames << " labels";
    for (auto& [l, f] : s.labels) o << " " << l << "=" << f;
    o << " stops";
    for (int f : s.stops) o << " " << f;
    for (const Layer& L : s.layers) {
        o << "\n[" << L.first << ".." << L.last << "]";
        for (const Placement& p : L.places) {
            o << " {" << p.name << ":" << p.symbol << " ";
            pose(p.pose);
            // Only a motion writes " to ", so a placement that moves and one that stands still can
            // never give the same text, even when start and end are equal.
            if (p.to) {
                o << " to ";
                pose(*p.to);
            }
            // Tests whether a text was given, not whether it is empty: an empty one writes " text
            // " and none writes nothing. The third copy of "{6,3,,5}" depends on that difference.
            if (p.text) o << " text " << *p.text;
            o << "}";
        }
    }
    return o.str();
}

// Loads each shorthand beside the same symbol written out in full, and compares the two as text.
// The longhand goes through the loader too, so the defaults it fills in are the same on both
// sides.
TEST(ArtLoader, ShorthandsLoadAsTheSymbolsTheyStandFor) {
    struct Case {
        const char* what;
        // The bodies only, without a name: the loop below gives them the names "short" and "long".
        std::string shorthand, longhand;  // symbol bodies
    };
    // Steps are counted from the first copy. "f{1..3}" with x 10 and dx 60 gives x 10, 70 and 130;
    // dy -2 gives y 0, -2 and -4; and the motion's end moves along, 100, 160 and 220. Ranges in
    // one placement count together, not crosswise: "m{1..2}" with "s{1..2}" makes two placements,
    // m1 of s1 and m2 of s2, not four. In a layer repeated over "{2..4}" the three names of
    // "in_{1..3}" fall on frames 2, 3 and 4, one each.
    const Case cases[] = {
        {"a hotspot: mirror on a1, close-up on a2, named after the hotspot",
         R"({"hotspot": {"name": "m1", "longShot": "door", "closeUp": "plate"}})",
         R"({"frames": 2, "labels": {"a1": 1, "a2": 2}, "stops": [1, 2], "layers": [
              {"frames": [1, 1], "place": [{"name": "m1_2", "symbol": "door"}]},
              {"frames": [2, 2], "place": [{"name": "m1_1", "symbol": "plate"}]}]})"},
        {"a hotspot with placements over its mirror, and a zoom view of placements only",
         R"({"hotspot": {"name": "m2", "longShot": "door", "onLongShot": [{"symbol": "plate", "x": 3}, {"name": "obj3_0", "symbol": "door"}],
                         "onCloseUp": [{"symbol": "plate", "scale": 2}]}})",
         R"({"frames": 2, "labels": {"a1": 1, "a2": 2}, "stops": [1, 2], "layers": [
              {"frames": [1, 1], "place": [{"name": "m2_2", "symbol": "door"}, {"symbol": "plate", "x": 3}, {"name": "obj3_0", "symbol": "door"}]},
              {"frames": [2, 2], "place": [{"symbol": "plate", "scale": 2}]}]})"},
        {"a hotspot without a zoom view",
         R"({"hotspot": {"onLongShot": [{"symbol": "door"}]}})",
         R"({"frames": 2, "labels": {"a1": 1, "a2": 2}, "stops": [1, 2], "layers": [{"frames": [1, 1], "place": [{"symbol": "door"}]}]})"},
        {"a range of names stepped in x and y, motions stepped with them",
         R"({"frames": 4, "layers": [{"place": [{"name": "f{1..3}", "symbol": "door", "x": 10, "dx": 60, "dy": -2, "to": {"x": 100}}]}]})",
         R"({"frames": 4, "layers": [{"place": [
              {"name": "f1", "symbol": "door", "x": 10, "to": {"x": 100}},
              {"name": "f2", "symbol": "door", "x": 70, "y": -2, "to": {"x": 160}},
              {"name": "f3", "symbol": "door", "x": 130, "y": -4, "to": {"x": 220}}]}]})"},
        {"name, symbol and text counting together; a list of texts",
         R"({"layers": [{"place": [{"name": "m{1..2}", "symbol": "s{1..2}"}, {"symbol": "digit", "text": "{6,3,,5}", "x": 52, "dx": 52}]}]})",
         R"({"layers": [{"place": [{"name": "m1", "symbol": "s1"}, {"name": "m2", "symbol": "s2"},
              {"symbol": "digit", "text": "6", "x": 52}, {"symbol": "digit", "text": "3", "x": 104},
              {"symbol": "digit", "text": "", "x": 156}, {"symbol": "digit", "text": "5", "x": 208}]}]})"},
        {"a layer repeated over frames: its ranged placements count with the frames, the others are on each",
         R"({"frames": 4, "layers": [{"frames": "{2..4}", "place": [{"symbol": "door"}, {"name": "in_{1..3}", "symbol": "s{1,2,1}"}]}]})",
         R"({"frames": 4, "layers": [
              {"frames": [2, 2], "place": [{"symbol": "door"}, {"name": "in_1", "symbol": "s1"}]},
              {"frames": [3, 3], "place": [{"symbol": "door"}, {"name": "in_2", "symbol": "s2"}]},
              {"frames": [4, 4], "place": [{"symbol": "door"}, {"name": "in_3", "symbol": "s1"}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArtFolder art;
        // Both forms share one manifest, with the symbols that the cases place: s1, s2 and digit
        // here, door and plate from shell.json. A case that places any other symbol must add it
        // here, or the load fails.
        art.write("level1.json", symbols(R"("short": )" + c.shorthand + R"(, "long": )" + c.longhand + R"(,
            "s1": {}, "s2": {}, "digit": {"text": "0", "box": [-20, -30, 40, 60]})"));
        Library lib;
        // Ends the test on a refused case, since "short" and "long" would then not be found and
        // the next line follows both pointers.
        ASSERT_EQ(art.load(lib), std::vector<std::string>{});
        EXPECT_EQ(describe(*lib.find("short")), describe(*lib.find("long")));
    }
}

// Checks the colour reader by itself, without a folder: which texts it takes, and the number each
// becomes.
TEST(ArtLoader, ParsesColours) {
    struct Case {
        const char* text;
        bool ok;
        // Compared only when the text is good; the 0 in the bad rows is never looked at.
        Rgba rgba;
    };
    // The good rows cover both lengths, capital letters, and a colour that is all zero. The bad
    // ones lack the '#', have three or a stray letter for a digit, or have seven digits, one more
    // than the short form and one fewer than the long.
    for (const Case& c : std::vector<Case>{{"#806040", true, 0x806040ff}, {"#C0A0F0", true, 0xc0a0f0ff},
                                           {"#00000000", true, 0x00000000}, {"#12345678", true, 0x12345678},
                                           {"806040", false, 0}, {"#8060", false, 0}, {"#80604g", false, 0},
                                           {"#8060400", false, 0}}) {
        // Starts at a value that no good row expects. If it began at 0, "#00000000" would pass
        // even when the reader never wrote its result.
        Rgba v = 1;
        EXPECT_EQ(parseColour(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.rgba) << c.text;
        }
    }
}

}  // namespace

namespace {

// settings.json is the game's: the loader hands it over as a document, refusing only what is not
// a JSON object.
TEST(ArtSettings, HandedOverAsADocumentOrRefusedWhenNotAnObject) {
    // One settings text and the faults it must give; an empty list marks the texts that have to be
    // handed over.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"an object, fields unchecked", R"({"privacyPolicy": 7, "anything": [1]})", {}},
        {"a list", R"(["https://x.example"])", {"art/settings.json: must be an object"}},
        {"a number too large", "{\"adAppId\": 1e999}", {"art/settings.json: line 1, column 17: number overflow parsing '1e999'"}},
        {"cut short", "{\"adAppId\": \"a\",\n", {"art/settings.json: line 2, column 1: syntax error while parsing object key - unexpected end of input; expected string literal"}},
    };
    for (const auto& c : cases) {
        ArtFolder art;
        // Names the settings file, which the usual index does not, and leaves out level1.json, so
        // this test need not write one.
        art.write("art.json", R"({"manifests": ["shell.json"], "font": "fonts/sans.ttf", "settings": "settings.json"})");
        art.write("settings.json", c.text);
        Library lib;
        // The description goes into the message here instead of a trace, as the checks that follow
        // matter only for the accepted text.
        EXPECT_EQ(art.load(lib), c.messages) << c.what;
        if (c.messages.empty()) {
            EXPECT_EQ(lib.settings.file, "art/settings.json");
            // Compared as parsed JSON, so spacing and the order of the fields do not count, but
            // every value must have come through unchanged.
            EXPECT_EQ(lib.settings.value, nlohmann::json::parse(c.text));
        }
    }
}

}  // namespace

namespace {

// FORMAT.md's examples of the index and of a manifest load as they stand, so the page cannot
// drift from what the loader reads.
TEST(ArtFormatPage, ItsIndexAndManifestExamplesLoad) {
    // A page that cannot be opened gives an empty text, and with it no blocks; the assertion on
    // their number then fails, so a wrong path cannot pass for a good page.
    std::ifstream page(std::string(TD_ART_SOURCE) + "/FORMAT.md");
    std::stringstream text;
    text << page.rdbuf();
    std::vector<std::string> blocks;  // the ```jsonc blocks, in order
    std::string s = text.str();
    for (size_t at = s.find("```jsonc\n"); at != std::string::npos; at = s.find("```jsonc\n", at)) {
        // The length of the opening fence, three backquotes, "jsonc" and the line break: 3 + 5 +
        // 1. The block's text begins right after it.
        at += 9;
        size_t end = s.find("```", at);
        blocks.push_back(s.substr(at, end - at));
        // Past the closing fence, so that the search for the next opening one does not start
        // inside this block.
        at = end + 3;
    }
    // Two blocks are indexed below, so fewer must end the test. More are allowed and are not
    // loaded.
    ASSERT_GE(blocks.size(), 2u) << "the index and the manifest example";
    ArtFolder art;
    // The order on the page decides the use: the first block is taken as the index and the second
    // as a manifest. A new example placed before them on the page would change what is tested.
    art.write("art.json", blocks[0]);
    art.write("shell.json", blocks[1]);
    // An empty manifest and empty settings, there for an index that names them, so that it is not
    // refused for a file the page does not show.
    art.write("level1.json", R"({"symbols": {}})");
    art.write("settings.json", "{}");
    // Every file the examples name, as a stub.
    std::string named = blocks[0] + blocks[1];
    // Steps from one quoted text to the next, field names as well as values. With q moved to the
    // closing quote at the end of a turn, the next search starts behind it and finds an opening
    // one.
    for (size_t q = named.find('"'); q != std::string::npos; q = named.find('"', q + 1)) {
        size_t close = named.find('"', q + 1);
        std::string value = named.substr(q + 1, close - q - 1);
        // Only texts that begin with one of these folders are taken as files. An example that
        // names a file in another folder needs it added here.
        for (const char* folder : {"pictures/", "sounds/", "fonts/"})
            if (value.rfind(folder, 0) == 0) art.write(value, "stub");
        q = close;
    }
    Library lib;
    EXPECT_EQ(art.load(lib), std::vector<std::string>{});
    // Shows that the second block was really read as a manifest and not merely accepted: the
    // page's example must go on defining this symbol.
    EXPECT_NE(lib.find("m5_1"), nullptr);
}

// The art read in two steps (the web page's start): the manifests left for later are read one at a
// time, or as soon as one of their symbols is looked up; what lies between manifests is checked
// once the last one is read.
TEST(StagedArt, ReadsWhatIsLeftForLaterWhenItsSymbolsAreLookedUp) {
    // room1 in level1.json places "key", which only level2.json defines. The two are thus read in
    // an order in which a placement comes before its symbol, which must not be called a fault.
    ArtFolder art;
    art.write("art.json", R"({"manifests": ["shell.json", "level1.json", "level2.json"], "font": "fonts/sans.ttf"})");
    art.write("level1.json", symbols(R"("room1": {"layers": [{"place": [{"symbol": "door"}, {"symbol": "key"}]}]})"));
    art.write("level2.json", symbols(R"("key": {"picture": "pictures/door.svg", "box": [0, 0, 10, 10]})"));
    StagedArt staged;
    Library lib;
    // True for a manifest to be left for later: here all but shell.json.
    auto later = [](const std::string& m) { return m != "shell.json"; };
    // Faults found at the start are returned directly; those of the manifests read afterwards are
    // fetched with `takeFaults`.
    ASSERT_TRUE(staged.start(art.root(), lib, later).empty());
    EXPECT_NE(lib.find("door"), nullptr);
    // With `readMore` not set yet, a lookup sees just what has been read, and a symbol still to
    // come is simply not found.
    EXPECT_EQ(lib.find("room1"), nullptr) << "not read yet, and nothing reads on";
    EXPECT_FALSE(staged.done());

    // Holds `staged` by reference, so `staged` must live as long as lookups are made. It is
    // declared before `lib` and therefore destroyed after it.
    lib.readMore = [&] { return staged.readNext(); };
    // One lookup reads two manifests: level1.json does not have "key", so the reading goes on to
    // level2.json.
    const Symbol* key = lib.find("key");
    ASSERT_NE(key, nullptr) << "read on until it was found";
    EXPECT_EQ(key->file, "art/level2.json");
    // Read on the way to "key", not by this lookup.
    EXPECT_NE(lib.find("room1"), nullptr);
    EXPECT_TRUE(staged.done());
    // Had the placements been checked after level1.json, "key" would have been reported here as
    // missing.
    EXPECT_TRUE(staged.takeFaults().empty());
    // With nothing left to read, a lookup of an unknown name must come to an end and give null
    // instead of asking for more for ever.
    EXPECT_EQ(lib.find("nowhere"), nullptr);
    EXPECT_FALSE(staged.readNext());
}

TEST(StagedArt, FaultsOfWhatIsReadLaterAreReportedWhenItIsRead) {
    struct Case {
        const char* what;
        std::string level1;
        // `atStart` is what the first step returns, `later` what comes out after the next manifest
        // was read. Both rows expect nothing at the start, since level1.json has not been opened
        // by then.
        std::vector<std::string> atStart, later;
    };
    const std::vector<Case> cases = {
        {"a fault of the manifest itself, when it is read",
         symbols(R"("room1": {"frames": 0})"), {}, {"art/level1.json: symbol \"room1\": frames: must be 1 or more"}},
        {"a placement of no symbol, once every manifest is read",
         symbols(R"("room1": {"layers": [{"place": [{"symbol": "nowhere"}]}]})"), {},
         {"art/level1.json: symbol \"room1\": layers[0].place[0].symbol: no symbol \"nowhere\""}},
    };
    for (const Case& c : cases) {
        ArtFolder art;
        art.write("level1.json", c.level1);
        StagedArt staged;
        Library lib;
        std::vector<std::string> start, later;
        // Leaves level1.json alone for later, so one `readNext` below reads all that remains.
        for (auto& e : staged.start(art.root(), lib, [](const std::string& m) { return m == "level1.json"; }))
            start.push_back(e.text());
        EXPECT_EQ(start, c.atStart) << c.what;
        // True because a manifest was read, even though it is faulty: the result does not tell
        // good from bad, and a caller has to look at `takeFaults`.
        EXPECT_TRUE(staged.readNext()) << c.what;
        for (auto& e : staged.takeFaults()) later.push_back(e.text());
        EXPECT_EQ(later, c.later) << c.what;
        // A fault in the last manifest still finishes the reading; nothing is left to be tried
        // again.
        EXPECT_TRUE(staged.done()) << c.what;
    }
}

// A folder refused in the first step is finished: its faults are returned, the library is empty,
// and the manifest meant for later is not read any more.
TEST(StagedArt, AFaultAtTheStartLeavesNothingForLater) {
    ArtFolder art;
    // Its own fault alone: what it places from the manifest left for later is not reported missing.
    art.write("shell.json", symbols(R"("shell": {"frames": 0, "layers": [{"place": [{"symbol": "room1"}]}]})"));
    // Has no fault of its own, so whatever the test finds wrong comes from shell.json.
    art.write("level1.json", symbols(R"("room1": {"frames": 1})"));
    StagedArt staged;
    Library lib;
    std::vector<std::string> faults;
    for (auto& e : staged.start(art.root(), lib, [](const std::string& m) { return m == "level1.json"; }))
        faults.push_back(e.text());
    // One message, though "shell" also places room1, which has not been read. Reporting that as
    // well would blame the art for the order of reading.
    EXPECT_EQ(faults, std::vector<std::string>{"art/shell.json: symbol \"shell\": frames: must be 1 or more"});
    // Any symbol read before the fault was found must be gone too, as with a folder loaded in one
    // step.
    EXPECT_TRUE(lib.all().empty());
    EXPECT_TRUE(staged.done());
    // False, though level1.json was never read, so a caller that reads on until nothing is left
    // stops at once.
    EXPECT_FALSE(staged.readNext());
}

}  // namespace
