#include "Hints/Answers.h"

#include <algorithm>
#include <deque>
#include <map>

namespace game {

namespace {

using Kind = Gesture::Kind;

Gesture tapOn(std::string path) { return {.kind = Kind::Tap, .path = std::move(path)}; }
Gesture settle() { return {.kind = Kind::Settle}; }

// What frame `frame` of a part shows, in the clue's words: its symbol, else its digit (a ten-frame
// wheel shows 0 on its tenth).
std::string shown(const std::vector<std::string>& symbols, int frame, int frames) {
    if (frame >= 1 && frame <= int(symbols.size())) return symbols[frame - 1];
    return std::to_string(frames == 10 && frame == 10 ? 0 : frame);
}

std::string times(int n) { return n == 1 ? "once" : n == 2 ? "twice" : std::to_string(n) + " times"; }

std::string joined(const std::vector<std::string>& words, const std::string& sep) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : sep) + w;
    return out;
}

// Digits read as a code ("3 4 6"), symbols as a list ("a sun, a moon and a star").
std::string sequence(const std::vector<std::string>& words, bool symbols) {
    return symbols ? listOf(words) : joined(words, " ");
}

std::string called(const std::string& hint, const char* fallback) { return hint.empty() ? fallback : hint; }

Answer answer(const Combination& p, const std::string& content) {
    Answer a;
    std::vector<std::string> code;
    for (int j = 1; j <= p.parts(); ++j) code.push_back(shown(p.symbols, p.target[j - 1], p.framesOf(j)));
    for (int i = 1; i <= p.controls(); ++i) {
        // A button turns its parts together: the first of them is watched.
        int watched = p.button.empty() || p.turns.empty() ? i : p.turns[i - 1].front();
        std::string control = content + "/" + (p.button.empty() ? p.part : p.button) + std::to_string(i);
        a.gestures.push_back({.kind = Kind::Tap,
                              .path = control,
                              .until = content + "/" + p.part + std::to_string(watched),
                              .frame = p.target[watched - 1]});
    }
    a.gestures.push_back(settle());
    a.how = "Set the " + called(p.hint, "parts") + " to " + sequence(code, !p.symbols.empty()) + ".";
    return a;
}

Answer answer(const Counters& p, const std::string& content) {
    Answer a{.fresh = true};
    std::vector<std::string> counts;
    for (int j = 1; j <= p.parts(); ++j) {
        int n = p.counts[j - 1];
        counts.push_back(j <= int(p.symbols.size()) ? p.symbols[j - 1] + " " + times(n) : std::to_string(n));
        for (int k = 0; k < n; ++k)
            a.gestures.insert(a.gestures.end(), {tapOn(content + "/" + p.part + std::to_string(j)), settle()});
    }
    a.how = "Tap the " + called(p.hint, "parts") +
            (p.symbols.empty() ? ", left to right, " + listOf(counts) + " times." : ": " + listOf(counts) + ".");
    return a;
}

Answer answer(const Order& p, const std::string& content) {
    Answer a{.fresh = true};
    std::vector<std::string> order;
    for (int b : p.order) {
        order.push_back(shown(p.symbols, b, 0));
        a.gestures.insert(a.gestures.end(), {tapOn(content + "/" + p.part + std::to_string(b)), settle()});
    }
    a.how = "Press the " + called(p.hint, "buttons") + " in this order: " + sequence(order, !p.symbols.empty()) + ".";
    return a;
}

// Neighbouring tiles swapped until each shows its target: each place in turn gets its picture,
// brought along the shortest way through the places not yet settled.
Answer answer(const Swaps& p, const std::string& content) {
    Answer a{.fresh = true};
    std::vector<int> frames = p.start;
    const int n = p.parts();
    std::vector<bool> settled(n + 1, false);
    auto tile = [&](int i) { return content + "/" + p.part + std::to_string(i); };
    for (int place = 1; place <= n; ++place) {
        std::vector<int> from(n + 1, 0);
        std::deque<int> queue{place};
        from[place] = place;
        int found = 0;
        while (!queue.empty() && !found) {
            int at = queue.front();
            queue.pop_front();
            if (frames[at - 1] == p.target[place - 1]) found = at;
            for (int next : p.neighbours[at - 1])
                if (next >= 1 && next <= n && !settled[next] && !from[next]) from[next] = at, queue.push_back(next);
        }
        if (!found) return {};  // a target these neighbours cannot reach: no answer to give
        for (int at = found; at != place; at = from[at]) {
            std::swap(frames[at - 1], frames[from[at] - 1]);
            a.gestures.insert(a.gestures.end(), {tapOn(tile(at)), tapOn(tile(from[at])), settle()});
        }
        settled[place] = true;
    }
    std::vector<std::string> wanted;
    for (int f : p.target) wanted.push_back(shown(p.symbols, f, 0));
    a.how = "Swap neighbouring " + called(p.hint, "tiles") + " until, from the first, they show " +
            sequence(wanted, !p.symbols.empty()) + ".";
    return a;
}

Answer answer(const DragOrder& p, const std::string& content) {
    Answer a{.fresh = true};
    std::vector<std::string> order;
    for (int t : p.order) {
        order.push_back(shown(p.symbols, t, 0));
        a.gestures.push_back(
            {.kind = Kind::Drag, .path = content + "/" + p.disc, .to = content + "/" + p.part + std::to_string(t)});
        a.gestures.push_back(settle());
    }
    a.how = "Drag " + called(p.discHint, "the piece") + " onto the " + called(p.hint, "targets") +
            " in this order: " + joined(order, ", ") + ".";
    return a;
}

Answer answer(const Dial& p, const std::string& content) {
    Answer a{.fresh = true};
    std::vector<std::string> order;
    for (int position : p.order) {
        order.push_back(shown(p.symbols, position, 0));
        a.gestures.push_back(
            {.kind = Kind::Tap, .path = content + "/" + p.turn, .until = content + "/" + p.dial, .frame = position});
        a.gestures.insert(a.gestures.end(), {tapOn(content + "/" + p.select), settle()});
    }
    a.how = "Turn the " + called(p.hint, "dial") +
            " to each sign in turn and set it: " + sequence(order, !p.symbols.empty()) + ".";
    return a;
}

Answer answer(const Strikes& p, const std::string& content) {
    Answer a{.fresh = true};
    std::vector<std::string> counts;
    for (int j = 1; j <= p.parts(); ++j) {
        int n = p.counts[j - 1];
        counts.push_back((j <= int(p.symbols.size()) ? p.symbols[j - 1] : std::to_string(j)) + " " + times(n));
        for (int k = 0; k < n; ++k)
            a.gestures.insert(
                a.gestures.end(),
                {Gesture{.kind = Kind::UseItem, .path = content + "/" + p.slot + std::to_string(j), .object = p.tool},
                 settle()});
    }
    a.how = "Strike the " + called(p.hint, "parts") + ": " + listOf(counts) + ".";
    return a;
}

// A puzzle written by hand has no answer the engine can read.
Answer answer(const ByHand&, const std::string&) { return {}; }

}  // namespace

std::string listOf(const std::vector<std::string>& words) {
    if (words.size() <= 1) return words.empty() ? "" : words[0];
    std::vector<std::string> head(words.begin(), words.end() - 1);
    return joined(head, ", ") + " and " + words.back();
}

Answer answerOf(const Puzzle& puzzle, const std::string& content) {
    return std::visit([&](const auto& p) { return answer(p, content); }, puzzle);
}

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
