// The symbol library: what the art says a clip is, before any clip exists.
//
// A symbol is either a leaf (an SVG picture, a text field or a plain shape) or a timeline of
// frames numbered from 1, with labels, frames where it stops by itself, and layers of named
// instances that live over frame spans and may move linearly between the first and last frame
// of their span. The library is filled by the art loader (art_loader.h) or by tests directly.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace display {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
};

// A colour as 0xRRGGBBAA.
using Rgba = unsigned int;

// Properties of an instance that a placement sets and a motion interpolates.
struct Pose {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

enum class LeafKind { None, Picture, Text, Rect, Ellipse };

struct TextStyle {
    double size = 16;
    Rgba color = 0x000000ff;
    enum class Align { Left, Center, Right } align = Align::Left;
    bool bold = false;
};

struct Leaf {
    LeafKind kind = LeafKind::None;
    // Picture: the SVG file (relative to the art folder) drawn into `box` of the symbol's space.
    std::string picture;
    // Text: the initial text and its style, laid out in `box`.
    std::string text;
    TextStyle style;
    // Rect / Ellipse: fill and outline.
    Rgba fill = 0x00000000, stroke = 0x00000000;
    double strokeWidth = 0, radius = 0;
    Rect box;
};

struct Placement {
    std::string name;      // instance name, may be empty
    std::string symbol;    // the symbol placed
    Pose pose;             // pose at the first frame of the span
    std::optional<Pose> to; // pose at the last frame of the span (linear motion), if any
    // The text a placed text field starts with instead of its symbol's: one digit symbol serves
    // every digit.
    std::optional<std::string> text;
};

struct Layer {
    int first = 1, last = 1;  // frame span, inclusive
    std::vector<Placement> places;
};

struct Symbol {
    std::string name;
    std::string file;   // manifest it came from, for messages
    int frames = 1;
    std::vector<std::pair<std::string, int>> labels;  // in frame order
    std::set<int> stops;  // frames where the clip stops by itself on arrival
    std::optional<Rect> hit;  // explicit hit shape; replaces the drawn content for hit tests
    // Only what lies inside this rectangle of the symbol's space is drawn and can be tapped
    // (a panel that shows one page of a longer strip).
    std::optional<Rect> mask;
    Leaf leaf;            // kind None for a timeline symbol
    std::vector<Layer> layers;  // bottom first

    int frameOfLabel(const std::string& label) const {
        for (auto& [l, f] : labels)
            if (l == label) return f;
        return 0;
    }
};

// A data file the art carries for the game, read as JSON (syntax checked, an object) and not
// interpreted: the game parses it into its own types. Empty `file`: the art carries none.
struct Document {
    std::string file;  // as "art/settings.json", for the game's messages
    nlohmann::json value;
};

class Library {
public:
    // A symbol not found yet may be in a manifest still to be read (StagedArt): readMore, when
    // set, reads the next one and says whether it read any.
    const Symbol* find(const std::string& name) const {
        for (;;) {
            auto it = symbols_.find(name);
            if (it != symbols_.end()) return &it->second;
            if (!readMore || !readMore()) return nullptr;
        }
    }
    Symbol& add(Symbol s) {
        std::string n = s.name;
        return symbols_[n] = std::move(s);
    }
    const std::map<std::string, Symbol>& all() const { return symbols_; }

    // Sounds by name (file relative to the art folder), and the art folder itself.
    std::map<std::string, std::string> sounds;
    std::string root;
    std::string font;  // the shipped font file, relative to root
    std::string boldFont;  // its bold face for text fields with "bold", relative to root; may be empty
    Document settings;     // art.json's "settings": the game's addresses and advertising identifiers
    std::function<bool()> readMore;

private:
    std::map<std::string, Symbol> symbols_;
};

}  // namespace display
