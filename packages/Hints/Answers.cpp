/*
 * Turns a puzzle's definition into the gestures that solve it and the sentence that tells a player
 * how. answerOf visits the variant and lands in the overload of answer for that puzzle type, which
 * builds the moves and the words from the same data; done then packs both with the fresh flag.
 * Parts are numbered from 1 in clip names while the vectors describing them start at 0, hence the
 * "- 1" in the indexes. "No answer" is reported as an empty gesture list, on which the hint finder
 * drops the step.
 */
#include "Hints/Answers.h"

#include <algorithm>
#include <span>

#include "Hints/Words.h"

namespace game {

namespace {

// What frame `frame` of a part shows, in the clue's words: its symbol, else its digit (a ten-frame
// wheel shows 0 on its tenth).
std::string shown(std::span<const char* const> symbols, int frame, int frames) {
    if (frame >= 1 && frame <= int(symbols.size())) return symbols[std::size_t(frame - 1)];
    // Only a caller that passes the real frame count gets the 0: frame 10 of 10 reads "0", while
    // callers passing 0 for `frames` get "10".
    return std::to_string(frames == 10 && frame == 10 ? 0 : frame);
}

std::string times(int n) { return n == 1 ? "once" : n == 2 ? "twice" : std::to_string(n) + " times"; }

// Digits read as a code ("3 4 6"), symbols as a list ("a sun, a moon and a star").
std::string sequence(const std::vector<std::string>& words, bool symbols) {
    return symbols ? listOf(words) : joined(words, " ");
}

// The hint is dereferenced, so it must be an empty text and not null when there is none.
std::string called(const char* hint, const char* fallback) { return *hint ? hint : fallback; }
std::string partOf(const std::string& content, const std::string& part, int i) {
    return cat({content, "/", part, std::to_string(i)});
}

// Empties `moves`: call it last.
Answer done(Moves& moves, std::string how, bool fresh) { return {std::move(moves.list), std::move(how), fresh}; }

// Not fresh: each control is tapped until its watched part shows the target, so the wheels may
// start at any frame.
Answer answer(const Combination& p, const std::string& content) {
    Moves moves;
    std::vector<std::string> code;
    for (int j = 1; j <= p.parts(); ++j) code.push_back(shown(p.symbols, p.target[std::size_t(j - 1)], p.framesOf(j)));
    for (int i = 1; i <= p.controls(); ++i) {
        // A button turns its parts together: the first of them is watched.
        int watched = p.button.empty() || p.turns.empty() ? i : p.turns[std::size_t(i - 1)].front();
        moves.tapUntil(partOf(content, p.button.empty() ? p.part : p.button, i), partOf(content, p.part, watched),
                       p.target[std::size_t(watched - 1)]);
    }
    moves.settle();
    return done(moves, cat({"Set the ", called(p.hint, "parts"), " to ", sequence(code, !p.symbols.empty()), "."}),
                false);
}

// Fresh, because taps made earlier in the same view would add to these. A count of 0 adds no tap
// but keeps its place in the words, so the counts still match the parts from left to right.
Answer answer(const Counters& p, const std::string& content) {
    Moves moves;
    std::vector<std::string> counts;
    for (int j = 1; j <= p.parts(); ++j) {
        int n = p.counts[std::size_t(j - 1)];
        counts.push_back(j <= int(p.symbols.size()) ? cat({p.symbols[std::size_t(j - 1)], " ", times(n)})
                                                    : std::to_string(n));
        for (int k = 0; k < n; ++k) moves.tap(partOf(content, p.part, j));
    }
    std::string parts = called(p.hint, "parts");
    return done(moves,
                p.symbols.empty() ? cat({"Tap the ", parts, ", left to right, ", listOf(counts), " times."})
                                  : cat({"Tap the ", parts, ": ", listOf(counts), "."}),
                true);
}

Answer answer(const Order& p, const std::string& content) {
    Moves moves;
    std::vector<std::string> order;
    for (int b : p.order) {
        order.push_back(shown(p.symbols, b, 0));
        moves.tap(partOf(content, p.part, b));
    }
    return done(
        moves,
        cat({"Press the ", called(p.hint, "buttons"), " in this order: ", sequence(order, !p.symbols.empty()), "."}),
        true);
}

// Neighbouring tiles swapped until each shows its target: each place in turn gets its picture,
// brought along the shortest way through the places not yet settled.
Answer answer(const Swaps& p, const std::string& content) {
    Moves moves;
    // A working copy of the board, kept in step with the taps. It begins at the definition's
    // start, which is why the answer is fresh.
    std::vector<int> frames = p.start;
    const int n = p.parts();
    std::vector<bool> settled(std::size_t(n + 1), false);
    for (int place = 1; place <= n; ++place) {
        // A breadth-first search outwards from `place`. from[x] is the next place on the way back
        // and also marks x as visited; 0 means not visited, so `place` points to itself.
        std::vector<int> from(std::size_t(n + 1), 0), queue{place};
        from[std::size_t(place)] = place;
        int found = 0;
        for (std::size_t q = 0; q < queue.size() && !found; ++q) {
            int at = queue[q];
            // The nearest tile with the wanted picture wins when several show it. If `place`
            // already does, found equals place and nothing is tapped.
            if (frames[std::size_t(at - 1)] == p.target[std::size_t(place - 1)]) found = at;
            for (int next : p.neighbours[std::size_t(at - 1)])
                if (next >= 1 && next <= n && !settled[std::size_t(next)] && !from[std::size_t(next)])
                    from[std::size_t(next)] = at, queue.push_back(next);
        }
        if (!found) return {};  // a target these neighbours cannot reach: no answer to give
        // Carries the picture home one swap at a time. With places 1-2-3 in a row showing 2 3 1
        // and target 1 2 3, swapping 3 with 2 gives 2 1 3, then 2 with 1 gives 1 2 3.
        for (int at = found; at != place; at = from[std::size_t(at)]) {
            int to = from[std::size_t(at)];
            std::swap(frames[std::size_t(at - 1)], frames[std::size_t(to - 1)]);
            moves.tap(partOf(content, p.part, at)).tap(partOf(content, p.part, to));
        }
        settled[std::size_t(place)] = true;
    }
    // The words give the goal, not the swaps.
    std::vector<std::string> wanted;
    for (int f : p.target) wanted.push_back(shown(p.symbols, f, 0));
    return done(moves,
                cat({"Swap neighbouring ", called(p.hint, "tiles"), " until, from the first, they show ",
                     sequence(wanted, !p.symbols.empty()), "."}),
                true);
}

Answer answer(const DragOrder& p, const std::string& content) {
    Moves moves;
    std::vector<std::string> order;
    for (int t : p.order) {
        order.push_back(shown(p.symbols, t, 0));
        moves.drag(cat({content, "/", p.disc}), partOf(content, p.part, t));
    }
    return done(moves,
                cat({"Drag ", called(p.discHint, "the piece"), " onto the ", called(p.hint, "targets"),
                     " in this order: ", joined(order, ", "), "."}),
                true);
}

Answer answer(const Dial& p, const std::string& content) {
    Moves moves;
    std::vector<std::string> order;
    for (int position : p.order) {
        order.push_back(shown(p.symbols, position, 0));
        moves.tapUntil(cat({content, "/", p.turn}), cat({content, "/", p.dial}), position)
            .tap(cat({content, "/", p.select}));
    }
    return done(moves,
                cat({"Turn the ", called(p.hint, "dial"),
                     " to each sign in turn and set it: ", sequence(order, !p.symbols.empty()), "."}),
                true);
}

Answer answer(const Strikes& p, const std::string& content) {
    Moves moves;
    std::vector<std::string> counts;
    for (int j = 1; j <= p.parts(); ++j) {
        int n = p.counts[std::size_t(j - 1)];
        // A part without a symbol goes by its number: counts 2 and 1 with the single symbol "a
        // sun" give "a sun twice" and "2 once".
        counts.push_back(
            cat({j <= int(p.symbols.size()) ? std::string(p.symbols[std::size_t(j - 1)]) : std::to_string(j), " ", times(n)}));
        for (int k = 0; k < n; ++k) moves.use(p.tool, partOf(content, p.slot, j));
    }
    return done(moves, cat({"Strike the ", called(p.hint, "parts"), ": ", listOf(counts), "."}), true);
}

// A puzzle written by hand has no answer the engine can read.
Answer answer(const ByHand&, const std::string&) { return {}; }

}  // namespace

// A type added to Puzzle needs an answer overload above, or this does not compile.
Answer answerOf(const Puzzle& puzzle, const std::string& content) {
    return std::visit([&](const auto& p) { return answer(p, content); }, puzzle);
}

// The reference points into `puzzle` when its type has needs, so it must not outlive it; the
// static empty list serves the others.
const std::vector<int>& needsOf(const Puzzle& puzzle) {
    static const std::vector<int> none;
    return std::visit(
        [](const auto& p) -> const std::vector<int>& {
            if constexpr (requires { p.needs; })
                return p.needs;
            else
                return none;
        },
        puzzle);
}

}  // namespace game
