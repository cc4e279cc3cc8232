/*
 * Builds the text of a hint and its list of gestures. The free functions return new strings, while
 * each Moves call appends to `list` and returns the same object, so calls chain in the order a
 * player would act.
 */
#include "Hints/Words.h"

#include <cctype>

namespace game {

std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

std::string capital(std::string s) {
    // toupper is undefined for a negative char, hence the cast to unsigned char first.
    if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::string joined(const std::vector<std::string>& words, std::string_view sep) {
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += sep;
        out += w;
    }
    return out;
}

// The last word is split off and the rest joined: a, b, c gives "a, b" + " and " + "c". Fewer than
// two words return early, so `end() - 1` and `back()` have an element to reach.
std::string listOf(const std::vector<std::string>& words) {
    if (words.size() <= 1) return words.empty() ? "" : words[0];
    std::vector<std::string> head(words.begin(), words.end() - 1);
    return cat({joined(head, ", "), " and ", words.back()});
}

Moves& Moves::settle() {
    list.push_back({.kind = Gesture::Kind::Settle});
    return *this;
}

Moves& Moves::tap(std::string path) {
    list.push_back({.kind = Gesture::Kind::Tap, .path = std::move(path)});
    return settle();
}

Moves& Moves::tapUntil(std::string path, std::string until, int frame) {
    list.push_back({.kind = Gesture::Kind::Tap, .path = std::move(path), .until = std::move(until), .frame = frame});
    return *this;
}

Moves& Moves::use(int object, std::string path) {
    list.push_back({.kind = Gesture::Kind::UseItem, .path = std::move(path), .object = object});
    return settle();
}

Moves& Moves::drag(std::string from, std::string to) {
    list.push_back({.kind = Gesture::Kind::Drag, .path = std::move(from), .to = std::move(to)});
    return settle();
}

}  // namespace game
