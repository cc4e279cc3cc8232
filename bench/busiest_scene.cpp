/*
 * Builds a complete small art library in a temp folder, so the benchmarks have a heavy scene
 * without any drawn level. The helpers produce SVG text, single-leaf symbols, placements and
 * layers, and the constructor does the rest: it writes the files, then registers symbols that
 * refer to those files by relative path and to one another by name. Everything meets in one room
 * symbol, which nests the background, hotspots, moving clips, texts and inventory panel. Those
 * links are plain strings, so a file stem or symbol name has to be changed at both ends. Nothing
 * is random, so each run measures the same scene.
 */
#include "busiest_scene.h"

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace bench {

namespace fs = std::filesystem;
using namespace display;

namespace {

// --- pictures: about as detailed as a drawn room and its objects ------------------------------

std::string svg(int w, int h, const std::string& body) {
    // The viewBox repeats the width and height, so coordinates in the body are pixels at the
    // picture's own size. Attributes use single quotes to spare the C++ strings any escaping.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) + "'>" + body +
           "</svg>";
}

// A study at night: wall and floor gradients, a window, two shelves full of books, a rug.
std::string roomPicture() {
    // The gradients use userSpaceOnUse, so their coordinates are picture pixels: the wall's ends
    // at 330, exactly where the floor's begins. Moving that edge means changing both gradients and
    // both rectangles.
    std::string b =
        "<defs><linearGradient id='wall' x1='0' y1='0' x2='0' y2='330' gradientUnits='userSpaceOnUse'>"
        "<stop offset='0' stop-color='#3a2a22'/><stop offset='1' stop-color='#6b4c36'/></linearGradient>"
        "<linearGradient id='floor' x1='0' y1='330' x2='0' y2='480' gradientUnits='userSpaceOnUse'>"
        "<stop offset='0' stop-color='#5a3a22'/><stop offset='1' stop-color='#2a1a10'/></linearGradient>"
        "<radialGradient id='moon' cx='400' cy='110' r='120' gradientUnits='userSpaceOnUse'>"
        "<stop offset='0' stop-color='#9ab0e0'/><stop offset='1' stop-color='#1a2040'/></radialGradient></defs>"
        "<rect width='800' height='330' fill='url(#wall)'/><rect y='330' width='800' height='150' fill='url(#floor)'/>"
        "<rect x='320' y='40' width='160' height='150' fill='url(#moon)' stroke='#2a1a10' stroke-width='8'/>"
        "<path d='M400 40 V190 M320 115 H480' stroke='#2a1a10' stroke-width='5'/>"
        "<ellipse cx='400' cy='420' rx='260' ry='40' fill='#7a2e2e' opacity='0.8'/>";
    for (int shelf = 0; shelf < 2; ++shelf) {
        int x0 = shelf ? 560 : 40;
        for (int row = 0; row < 3; ++row) {
            // Rows start at 80, 160 and 240 and their boards lie 60 lower, at 140, 220 and 300, so
            // the lowest still hangs above the floor edge at 330.
            int y = 80 + row * 80;
            b += "<rect x='" + std::to_string(x0) + "' y='" + std::to_string(y + 60) +
                 "' width='200' height='8' fill='#2a1a10'/>";
            for (int k = 0; k < 12; ++k) {
                // Heights run from 40 to 59 in a fixed, uneven pattern: book 3 of row 1 gives (21
                // + 3) % 20 = 4, so 44. Below 60, a book never reaches above its own row.
                // Subtracting h from the board's y stands each book on the board.
                int h = 40 + (k * 7 + row * 3) % 20;
                const char* colour[] = {"#7a3b2e", "#2e4a7a", "#3b6a3b", "#8a7a3b"};
                // Books are 14 wide at a step of 16, so the twelfth ends 194 into a board 200
                // wide. Adding the row to the colour index shifts the colours by one from row to
                // row, which keeps them from lining up in columns.
                b += "<rect x='" + std::to_string(x0 + 4 + k * 16) + "' y='" + std::to_string(y + 60 - h) +
                     "' width='14' height='" + std::to_string(h) + "' fill='" + colour[(k + row) % 4] + "'/>";
            }
        }
    }
    return svg(800, 480, b);
}

// Each pair is a file stem and its SVG text. The constructor adds the folder and extension when
// writing, and picture() builds the same path when a symbol refers to the file.
std::vector<std::pair<std::string, std::string>> pictures() {
    return {
        {"room", roomPicture()},
        {"drawer", svg(100, 80,
                       "<rect x='2' y='2' width='96' height='76' rx='6' fill='#8a5a34' stroke='#3a2010' stroke-width='3'/>"
                       "<rect x='12' y='14' width='76' height='22' fill='#a06a40'/><rect x='12' y='44' width='76' height='22' fill='#a06a40'/>"
                       "<circle cx='50' cy='25' r='4' fill='#e0c070'/><circle cx='50' cy='55' r='4' fill='#e0c070'/>")},
        {"vase", svg(60, 100,
                     "<path d='M20 4 H40 V20 C60 36 60 80 44 96 H16 C0 80 0 36 20 20 Z' fill='#3a6a9a' stroke='#1a3050' stroke-width='3'/>"
                     "<path d='M14 50 C24 44 36 56 46 50' stroke='#e0e0f0' stroke-width='3' fill='none'/>")},
        {"frame", svg(90, 110,
                      "<defs><linearGradient id='p' x1='0' y1='0' x2='0' y2='110' gradientUnits='userSpaceOnUse'>"
                      "<stop offset='0' stop-color='#f0c080'/><stop offset='1' stop-color='#604070'/></linearGradient></defs>"
                      "<rect x='3' y='3' width='84' height='104' fill='#c09030' stroke='#604010' stroke-width='4'/>"
                      "<rect x='14' y='14' width='62' height='82' fill='url(#p)'/><circle cx='45' cy='48' r='12' fill='#fff0c0'/>")},
        {"chest", svg(110, 80,
                      "<path d='M4 30 C4 6 106 6 106 30 V76 H4 Z' fill='#7a4a24' stroke='#2a1408' stroke-width='3'/>"
                      "<rect x='4' y='30' width='102' height='8' fill='#c0a040'/><rect x='48' y='34' width='14' height='18' fill='#e0c060'/>")},
        {"key", svg(48, 48,
                    "<circle cx='14' cy='24' r='10' fill='none' stroke='#e0c050' stroke-width='5'/>"
                    "<path d='M24 24 H44 M36 24 V32 M42 24 V30' stroke='#e0c050' stroke-width='5'/>")},
        {"coin", svg(48, 48, "<circle cx='24' cy='24' r='20' fill='#d0a030' stroke='#806010' stroke-width='3'/>"
                             "<circle cx='24' cy='24' r='12' fill='none' stroke='#806010' stroke-width='2'/>")},
        {"note", svg(48, 48, "<path d='M8 6 H34 L42 14 V42 H8 Z' fill='#f0ead0' stroke='#807050' stroke-width='2'/>"
                             "<path d='M14 20 H36 M14 27 H36 M14 34 H30' stroke='#605040' stroke-width='2'/>")},
        {"panel", svg(800, 80,
                      "<defs><linearGradient id='w' x1='0' y1='0' x2='0' y2='80' gradientUnits='userSpaceOnUse'>"
                      "<stop offset='0' stop-color='#4a3020'/><stop offset='1' stop-color='#20140c'/></linearGradient></defs>"
                      "<rect width='800' height='80' fill='url(#w)'/><rect y='0' width='800' height='4' fill='#c0a060'/>")},
    };
}

// --- symbols ------------------------------------------------------------------------------------

Symbol picture(const std::string& name, const std::string& file, Rect box) {
    Symbol s;
    s.name = name;
    s.leaf.kind = LeafKind::Picture;
    // Relative to the library's root, which the constructor sets to the temp folder. The box is
    // separate from the SVG's own size, so one file can serve symbols of many sizes.
    s.leaf.picture = "pictures/" + file + ".svg";
    s.leaf.box = box;
    return s;
}

Symbol text(const std::string& name, const std::string& t, Rect box, double size) {
    Symbol s;
    s.name = name;
    s.leaf.kind = LeafKind::Text;
    s.leaf.text = t;
    s.leaf.box = box;
    s.leaf.style.size = size;
    s.leaf.style.color = 0xfff1d6ff;
    return s;
}

Symbol shape(const std::string& name, LeafKind kind, Rgba fill, Rect box) {
    Symbol s;
    s.name = name;
    s.leaf.kind = kind;
    s.leaf.fill = fill;
    s.leaf.box = box;
    return s;
}

// Refers to the symbol by name only and sets just the position; the rest of the pose keeps its
// defaults. The instance name is optional and is given here to hotspots, items, texts and the
// panel.
Placement place(const std::string& symbol, double x, double y, const std::string& name = "") {
    Placement p;
    p.name = name;
    p.symbol = symbol;
    p.pose.x = x;
    p.pose.y = y;
    return p;
}

// Takes the list by value, so a caller can hand over a local vector with std::move and avoid
// copying its placements. Frames count from 1: a still clip uses 1 to 1.
Layer layer(int first, int last, std::vector<Placement> places) { return Layer{first, last, std::move(places)}; }

// A clip that loops over `frames`, its one child moving from `from` to `to` over the whole span.
Symbol moving(const std::string& name, int frames, const std::string& child, Pose from, Pose to) {
    Symbol s;
    s.name = name;
    s.frames = frames;
    Placement p = place(child, 0, 0);
    // Replaces the whole pose, including the zero position just passed to place(), so the start
    // comes from `from` alone.
    p.pose = from;
    p.to = to;
    s.layers = {layer(1, frames, {p})};
    return s;
}

}  // namespace

// The folders must exist before the streams and copies below can create files in them. A missing
// font makes copy_file throw, so the fixture is never built without its fonts.
BusiestScene::BusiestScene(const std::string& shippedArt) {
    fs::path root = dir_.path();
    fs::create_directories(root / "pictures");
    fs::create_directories(root / "fonts");
    // The stream is a temporary, so each file is flushed and closed by the end of its statement,
    // before anything can read it back.
    for (auto& [name, body] : pictures()) std::ofstream(root / "pictures" / (name + ".svg")) << body;
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        fs::copy_file(fs::path(shippedArt) / "fonts" / font, root / "fonts" / font);
    lib_.root = root.string();
    lib_.font = "fonts/DejaVuSans.ttf";
    lib_.boldFont = "fonts/DejaVuSans-Bold.ttf";

    // A symbol of its own, so the full-screen picture benchmark can show it without the rest of
    // the room.
    lib_.add(picture(kBackground, "room", {0, 0, 800, 480}));

    // 40 hotspots over the room, 8 × 5, four pictures at sizes that differ from one to the next.
    const char* objects[] = {"drawer", "vase", "frame", "chest"};
    std::vector<Placement> hotspots;
    for (int k = 0; k < 40; ++k) {
        // Scales go 0.5 to 0.9 in steps of 0.1. Five scales against four pictures give 20
        // different pairings, each used twice over the 40 hotspots. For k = 13 the picture is a
        // vase at 0.8, so its box is 48 by 80, placed at x = 10 + 5 * 98 = 500 and y = 10 + 76 =
        // 86, and named zoom14.
        double scale = 0.5 + (k % 5) * 0.1;
        // The size lives in the symbol's leaf box, not in the placement, so every hotspot needs a
        // symbol of its own.
        std::string sym = "bench_hotspot" + std::to_string(k + 1);
        const std::string obj = objects[k % 4];
        // These repeat the natural sizes given in pictures(), with the drawer as the fallback, so
        // that boxes keep each picture's proportions. A picture resized there must be resized here
        // too.
        double w = (obj == "vase" ? 60 : obj == "chest" ? 110 : obj == "frame" ? 90 : 100) * scale;
        double h = (obj == "vase" ? 100 : obj == "frame" ? 110 : 80) * scale;
        lib_.add(picture(sym, obj, {0, 0, w, h}));
        hotspots.push_back(place(sym, 10 + (k % 8) * 98, 10 + (k / 8) * 76, "zoom" + std::to_string(k + 1)));
    }

    // The inventory panel: 12 slots, each an item picture on a slot; three items carry a count.
    const char* items[] = {"key", "coin", "note"};
    lib_.add(picture("bench_panel_bg", "panel", {0, 0, 800, 80}));
    lib_.add(shape("bench_slot", LeafKind::Rect, 0x00000060, {0, 0, 56, 56}));
    lib_.add(text("bench_count", "x2", {0, 0, 24, 16}, 12));
    Symbol panel;
    panel.name = "bench_panel";
    // The backdrop goes in first, as the room does with its own background, and the slots follow
    // on top.
    panel.layers.push_back(layer(1, 1, {place("bench_panel_bg", 0, 0)}));
    for (int k = 0; k < 12; ++k) {
        std::string item = "bench_item" + std::to_string(k + 1);
        lib_.add(picture(item, items[k % 3], {0, 0, 48, 48}));
        // Slots are 56 wide at a step of 64, leaving gaps of 8; the twelfth starts at 720 and ends
        // at 776, inside the 800-wide panel. The 48-pixel item sits 4 in from the slot's left and
        // top, which centres it.
        double x = 16 + k * 64;
        std::vector<Placement> slot = {place("bench_slot", x, 12), place(item, x + 4, 16, "md" + std::to_string(k + 1))};
        // True for k = 0, 4 and 8, which happen to hold a key, a coin and a note. All three place
        // the same count symbol, with its lower edge on the slot's, at 52 + 16 = 68.
        if (k % 4 == 0) slot.push_back(place("bench_count", x + 34, 52));
        panel.layers.push_back(layer(1, 1, std::move(slot)));
    }
    lib_.add(panel);

    // Texts: the room's title, a timer, a hint line.
    lib_.add(text("bench_title", "The Study", {0, 0, 300, 36}, 28));
    // A fixed string: this timer does not count. The scene's movement comes from the clips alone,
    // so steady play should need no newly rendered text.
    lib_.add(text("bench_timer", "07:59", {0, 0, 100, 30}, 22));
    lib_.add(text("bench_hint", "Something glints behind the books…", {0, 0, 400, 24}, 16));

    // Clips that play: two candle flames, a pendulum, three drifting sparkles.
    lib_.add(shape("bench_flame_leaf", LeafKind::Ellipse, 0xffc040d0, {-8, -20, 16, 28}));
    // The leaf boxes are laid out around the origin that the poses work on: the rod hangs down
    // from it, the spark is centred on it and the flame reaches mostly above it. With lengths of
    // 12, 24 and 16 frames, the clips come back into step with one another every 48 frames.
    lib_.add(moving("bench_flame", 12, "bench_flame_leaf", {0, 0, 1, 1, -4, 1}, {0, -2, 1.2, 1.4, 4, 0.8}));
    lib_.add(shape("bench_rod", LeafKind::Rect, 0xc0a060ff, {-3, 0, 6, 90}));
    lib_.add(moving("bench_pendulum", 24, "bench_rod", {0, 0, 1, 1, -20, 1}, {0, 0, 1, 1, 20, 1}));
    lib_.add(shape("bench_spark", LeafKind::Ellipse, 0xffffff90, {-6, -6, 12, 12}));
    lib_.add(moving("bench_sparkle", 16, "bench_spark", {0, 0, 0.5, 0.5, 0, 0.2}, {30, -20, 1.5, 1.5, 90, 1}));

    Symbol room;
    room.name = kRoom;
    // Listed from back to front. The room itself has a single frame, so all its motion comes from
    // the nested clips, and the flame and sparkle symbols are reused for several instances. The
    // panel at y = 400 is 80 high and ends at the frame's lower edge, 480; the hint ends at 394,
    // just above it. The hotspots vector is moved from here and must not be used afterwards.
    room.layers = {
        layer(1, 1, {place(kBackground, 0, 0)}),
        layer(1, 1, std::move(hotspots)),
        layer(1, 1, {place("bench_flame", 300, 250), place("bench_flame", 500, 250), place("bench_pendulum", 400, 200),
                     place("bench_sparkle", 120, 120), place("bench_sparkle", 650, 90), place("bench_sparkle", 420, 330)}),
        layer(1, 1, {place("bench_title", 250, 4, "TitleTxt"), place("bench_timer", 690, 6, "TimeTxtBox"),
                     place("bench_hint", 200, 370, "HintTxt")}),
        layer(1, 1, {place("bench_panel", 0, 400, "panel")}),
    };
    lib_.add(room);
}

}  // namespace bench
