// Loads the art folder (art.json and the symbol manifests it lists, see art/FORMAT.md) into a
// Library. The art is checked completely before anything is handed out: every fault is reported
// with the file, the symbol and the field, and a faulty folder gives an empty library, never a
// half-loaded one. A manifest that cannot be read is one fault (a syntax error with its line and
// column): the placements of symbols not found are then not reported, as they may be its own.
// Reading files here is fine: the loader runs in the platform's start-up and in
// the tools, never in game code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "library.h"

namespace display {

struct ArtError {
    std::string file;     // as "art/level1.json": the art folder's name and the path inside it
    std::string symbol;   // empty for faults outside a symbol (art.json, syntax, the manifest's top)
    std::string field;    // as "layers[2].place[0].symbol"; empty when the fault is the whole item
    std::string message;

    // "art/level1.json: symbol "m5_1": layers[2].place[0].symbol: no symbol "door""
    std::string text() const;
};

// Loads root/art.json and every manifest it lists; returns every fault found (empty = loaded).
// On success `out` holds the symbols, sounds, font and root; on any fault `out` is left empty.
std::vector<ArtError> loadArt(const std::string& root, Library& out);

// The art read in two steps, so that a start need not wait for every room: art.json and the
// manifests the start needs, checked as loadArt checks them (a fault leaves `out` empty and
// nothing for later), then the others one at a time, into the same library. The references
// between manifests and the cycles are checked once the last one is read. A symbol looked up
// before its manifest is read can be had by reading on (Library::readMore).
class StagedArt {
public:
    StagedArt();
    ~StagedArt();
    // Reads root/art.json and its manifests, but leaves for readNext those `later` picks.
    std::vector<ArtError> start(const std::string& root, Library& out,
                                const std::function<bool(const std::string& manifest)>& later);
    // Reads the next manifest left for later (in art.json's order): false when none is left, or
    // while one is being read (the checks' own look-ups).
    bool readNext();
    bool done() const;
    // The faults readNext found since the last call: the manifest's own, and after the last
    // manifest those between manifests. Its symbols are in the library all the same.
    std::vector<ArtError> takeFaults();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Parses JSON text, comments allowed. On any fault of the text (a syntax error, a number too large
// for a double) returns false with `fault` saying where and why, as
// "line 2, column 23: number overflow parsing '1e999'" (without the place when the parser gives none).
bool parseJson(const std::string& text, nlohmann::json& out, std::string& fault);

// Parses "#rrggbb" or "#rrggbbaa" into 0xRRGGBBAA; false when the text is not such a colour.
bool parseColour(const std::string& text, Rgba& out);

}  // namespace display
