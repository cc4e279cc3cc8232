// The answer of a puzzle, read from its definition: the gestures that solve it from a view just
// opened on it, and the same in a player's words, as the clue shows it ("Set the wheels to 3 4 6.").
#pragma once

#include <string>
#include <vector>

#include "Hints/Hints.h"
#include "Room_Language/Puzzles.h"

namespace game {

struct Answer {
    std::vector<Gesture> gestures{};  // on the parts, children of the clip at `content`
    std::string how{};              // tier 3's words
    // The puzzle keeps what was done on it until its view is opened again (taps counted, buttons
    // pressed, tiles moved): the gestures must start from a view opened anew.
    bool fresh = false;
};

// The answer of `puzzle`, whose parts are children of the clip at script path `content`.
Answer answerOf(const Puzzle& puzzle, const std::string& content);
// The events a puzzle waits for besides its step's.
const std::vector<int>& needsOf(const Puzzle& puzzle);

}  // namespace game
