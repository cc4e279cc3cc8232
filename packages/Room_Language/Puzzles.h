// The kinds of puzzle a close-up can hold, each a definition of data; the wiring (Puzzles.cpp)
// implements each kind once. A room names its puzzle's parts, target table and conditions and
// nothing else. A new kind is one more struct here, one more alternative of Puzzle and one more
// wire function.
#pragma once

#include <functional>
#include <array>
#include <cstddef>
#include <memory>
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

    int parts() const { return int(order.size()); }
};

// A target table as the rooms keep it, 1-based ([0] unused, like the record's arrays), as the
// list a puzzle takes, part 1 first.
template <std::size_t N>
std::vector<int> fromOneBased(const std::array<int, N>& table) {
    return {table.begin() + 1, table.end()};
}

using Puzzle = std::variant<Combination, Counters, Order, ByHand, DragOrder, Swaps>;

}  // namespace game
