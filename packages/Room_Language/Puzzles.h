// The kinds of puzzle a close-up can hold, each a definition of data; the wiring (Puzzles.cpp)
// implements each kind once. A room names its puzzle's parts, target table and conditions and
// nothing else. A new kind is one more struct here and one more alternative of Puzzle, its
// wireKind (Puzzles.cpp, declared in LevelWiring.h), its checks (RoomCheck.cpp) and its art names
// (ArtNames.cpp): CONTRIBUTING.md.
//
// Each kind also carries the words a hint says it in (literals): `hint`, what its parts are called
// ("wheels"), and `symbols`, a table of the room's own of what each frame shows (for the kinds
// whose parts do not turn, what each part is) where it is not the frame's number ("a sun").
#pragma once

#include <functional>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "display/clip.h"

namespace game {

// A combination of parts (wheels, dials, tiles, switches): a tap turns a part on to its next
// frame, from its last frame back to the first; the puzzle opens when every part shows its target
// frame and the precondition event is set. Then the parts stop listening, the step's event is set,
// the spent item leaves the panel, input is locked, and after the delay the content plays its
// opening animation.
struct Combination {
    std::string part{};          // parts <part>1..<part>N
    std::string button{};        // "": a tap on a part turns it; else button <button>i turns part i
    std::vector<std::vector<int>> turns{};  // with buttons: the parts button i turns together (default: part i)
    std::vector<int> frames{};   // frames of each part; one entry: all parts alike
    std::vector<int> target{};   // the frame each part must show, part 1 first
    std::vector<int> needs{};    // events that must be set as well
    int spends = 0;              // item that leaves the panel on opening (0: none)
    int delayMs = 500;
    bool unlockBeforeOpening = true;  // the delayed step lifts the lock (else the rest after the animation does)
    bool locksOpening = false;        // the opening animation locks input itself
    const char* hint = "";                   // a hint's words: see the top of this file
    std::span<const char* const> symbols{};

    int parts() const { return int(target.size()); }
    // What takes the taps: the parts themselves, or the buttons.
    int controls() const { return button.empty() || turns.empty() ? parts() : int(turns.size()); }
    int framesOf(int part) const { return frames.size() == 1 ? frames[0] : frames.at(part - 1); }
};

// The pending selection of a Swaps puzzle: the first tile tapped and the second. It lives with
// the room so that the room can drop it at its start (a tile of a view that was left is gone).
struct SwapSelection {
    display::Clip first, second;
    bool pending() const { return bool(first); }
};

// Tiles swapped with their neighbours: a tap selects a tile (it glows), a tap on a second tile
// swaps the two pictures when they are neighbours (both slide to the other's place, input locked,
// then the pictures have changed places) and otherwise only drops the selection. The puzzle opens
// when every tile shows its target frame and the precondition events are set, counted only after
// a swap. Whenever the tiles are wired they show the start frames and no tile is selected.
struct Swaps {
    std::string part{};                       // tiles <part>1..<part>N
    std::vector<int> start{};                 // the frame each tile shows when wired, tile 1 first
    std::vector<std::vector<int>> neighbours{};  // the tiles each tile may swap with
    std::vector<int> target{};                // the frame each tile must show
    std::vector<int> needs{};
    int spends = 0;
    int slideMs = 300;                        // the slide of a swap
    int delayMs = 300;
    bool unlockBeforeOpening = false;
    bool locksOpening = true;
    // The pending selection; a room that drops it at its start passes its own.
    std::shared_ptr<SwapSelection> selection = std::make_shared<SwapSelection>();
    const char* hint = "";                   // a hint's words: see the top of this file
    std::span<const char* const> symbols{};

    int parts() const { return int(target.size()); }
};

// Tap counters: each part counts the taps it takes (its picture does not change, though a part
// drawn with frames after its first plays them at each tap and comes back to rest); the puzzle
// opens when every part has taken exactly its count and the precondition events are set. Counts
// start at 0 whenever the parts are wired; a tap too many can only be undone by coming back.
struct Counters {
    std::string part{};         // parts <part>1..<part>N
    std::vector<int> counts{};  // the taps each part must take, part 1 first
    std::vector<int> needs{};
    int spends = 0;
    int delayMs = 500;
    bool unlockBeforeOpening = true;
    bool locksOpening = false;
    const char* hint = "";                   // a hint's words: see the top of this file
    std::span<const char* const> symbols{};

    int parts() const { return int(counts.size()); }
};

// Buttons pressed in order: a press shows the button pressed (frame 2, where it stays) and counts
// towards the order; the puzzle opens when the first presses are the order and the precondition
// events are set; a wrong press can only be undone by coming back. It opens at once: no lock, no
// delay.
struct Order {
    std::string part{};        // buttons <part>1..<part>N
    std::vector<int> order{};  // the buttons' numbers in the order they must be pressed
    std::vector<int> needs{};
    const char* hint = "";                   // a hint's words: see the top of this file
    std::span<const char* const> symbols{};

    int parts() const { return int(order.size()); }
};

// A puzzle of a kind no other room has, written by its room: `wire` arms its parts in the content
// each time its view shows, and calls `solved` once they are right (having disarmed them). The
// wiring then locks input and, after the delay, plays the opening animation, whose label sets the
// step's event. The names it looks up are the room's own (art/expect.jsonc).
struct ByHand {
    std::function<void(display::Clip content, std::function<void()> solved)> wire{};
    int delayMs = 300;
    bool unlockBeforeOpening = false;
    bool locksOpening = true;
};

// A disc dragged onto targets in an order: a press on the disc makes it follow the pointer,
// centred on it, held within ±boundX by ±boundY of its parent's origin (past them it goes home at
// once and the release judges nothing). A release, once the precondition events are set, is judged
// on the lowest-numbered unlit target the disc overlaps: the next one of the order lights (frame
// 2), any other puts every target out (frame 1) and the order starts again; a drop on no unlit
// target changes nothing. After every release the disc goes home. The order and the lights start
// over whenever the parts are wired. Solved once every target of the order is lit.
struct DragOrder {
    std::string disc{};        // the clip dragged, a child of the content
    std::string part{};        // targets <part>1..<part>N
    std::vector<int> order{};  // the targets' numbers in the order the disc must be dropped on them
    std::vector<int> needs{};  // events without which no drop is judged
    double boundX = 0, boundY = 0;
    int spends = 0;
    int delayMs = 300;
    bool unlockBeforeOpening = false;
    bool locksOpening = true;
    const char* hint = "";                   // a hint's words: see the top of this file
    std::span<const char* const> symbols{};
    const char* discHint = "";  // the disc dragged

    int parts() const { return int(order.size()); }
};

// A dial whose positions are selected in order: a tap on `turn` turns the dial on one position
// (from the last back to the first) and the ring with it; a tap on `select` selects the position
// shown, which lights the next lamp of the ring (<lamp>1.., all lit up to it) and turns the ring
// to it when it is the next one of the order and the precondition events are set; any other
// selection changes nothing. Whenever the parts are wired the dial is at position 1 and the ring
// unlit, while the step of the order reached counts on until the zoom view opens again. Solved
// once the whole order is selected: the areas stop listening, input is locked, and after the
// delay the opening animation plays, whose label sets the step's event.
struct Dial {
    std::string dial{};                // the dial: frame p shows position p
    std::string ring{};                // the ring turned with it, its lamps inside
    std::string lamp{};                // lamps <lamp>1..<lamp>N of the ring, one per step of the order
    std::string turn{}, select{};      // the tap areas
    std::vector<double> rotations{};   // the ring's rotation at positions 1..P
    std::vector<int> order{};          // the positions to select, in this order
    std::vector<int> needs{};
    int delayMs = 300;
    bool unlockBeforeOpening = false;
    bool locksOpening = true;
    // The next step of the order (1-based; past the order once solved), started over as the zoom
    // view opens.
    std::shared_ptr<int> progress = std::make_shared<int>(1);
    const char* hint = "";                   // a hint's words: see the top of this file
    std::span<const char* const> symbols{};

    int positions() const { return int(rotations.size()); }
    int parts() const { return int(order.size()); }
};

// A tool struck on slots an exact number of times each (it is not spent by a strike): with the
// tool selected, a tap on slot <slot>j strikes it. The tool hides in the panel while the striker
// (its labels "a1" raised, "a2" the strike, "a3" back up) moves to the slot's x and strikes, input
// locked; then it goes home and the tool shows again. A strike that leaves every slot at exactly
// its count while the precondition events are set solves the puzzle as it lands: the step's event
// is set and the tool leaves the panel; the chain goes on as the striker comes back up. A strike
// too many spoils the tally until the parts are wired again, on a fresh tally (the record's
// CRCT_COUNT is how many slots stand at their count).
struct Strikes {
    int tool = 0;
    std::string slot{};        // slots <slot>1..<slot>N
    std::string striker{};
    std::vector<int> counts{};  // the strikes each slot must take, slot 1 first
    std::vector<int> needs{};
    const char* hint = "";                   // a hint's words: see the top of this file
    std::span<const char* const> symbols{};

    int parts() const { return int(counts.size()); }
};

// A table as the rooms keep it, 1-based ([0] unused, like the record's arrays), as the list a
// puzzle takes, part 1 first; a table of rows (the wheels each button turns, a tile's
// neighbours) as its rows.
template <class T, std::size_t N>
std::vector<T> fromOneBased(const std::array<T, N>& table) {
    return {table.begin() + 1, table.end()};
}
template <std::size_t N, std::size_t M>
std::vector<std::vector<int>> fromOneBased(const std::array<std::array<int, M>, N>& table) {
    std::vector<std::vector<int>> rows;
    for (std::size_t i = 1; i < N; ++i) rows.emplace_back(table[i].begin(), table[i].end());
    return rows;
}

using Puzzle = std::variant<Combination, Counters, Order, ByHand, DragOrder, Swaps, Dial, Strikes>;

}  // namespace game
