// The kinds of puzzle a close-up can hold, each a definition of data; the wiring (Puzzles.cpp)
// implements each kind once. A room names its puzzle's parts, target table and conditions and
// nothing else. A new kind is one more struct here, one more alternative of Puzzle and one more
// wire function.
#pragma once

#include <functional>
#include <array>
#include <cstddef>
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
    std::vector<int> frames{};   // frames of each part; one entry: all parts alike
    std::vector<int> target{};   // the frame each part must show, part 1 first
    std::vector<int> needs{};    // events that must be set as well
    int spends = 0;              // item that leaves the panel on opening (0: none)
    int delayMs = 500;
    bool unlockBeforeOpening = true;  // the delayed step lifts the lock (else the rest after the animation does)
    bool locksOpening = false;        // the opening animation locks input itself

    int parts() const { return int(target.size()); }
    int framesOf(int part) const { return frames.size() == 1 ? frames[0] : frames.at(part - 1); }
};

// Tap counters: each part counts the taps it takes (its picture does not change); the puzzle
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

// A target table as the rooms keep it, 1-based ([0] unused, like the record's arrays), as the
// list a puzzle takes, part 1 first.
template <std::size_t N>
std::vector<int> fromOneBased(const std::array<int, N>& table) {
    return {table.begin() + 1, table.end()};
}

using Puzzle = std::variant<Combination, Counters, Order, ByHand>;

}  // namespace game
