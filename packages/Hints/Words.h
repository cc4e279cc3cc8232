// The few pieces a hint is put together from: words joined into sentences and gestures appended
// in turn. They are kept out of line, one copy each: the web build counts every byte the page
// fetches before its first frame.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Hints/Hints.h"

namespace game {

// The parts joined: cat({"Look at ", thing, "."}).
std::string cat(std::initializer_list<std::string_view> parts);
// The first letter a capital.
std::string capital(std::string s);
// Words as a list: "a, b and c".
std::string listOf(const std::vector<std::string>& words);
// Words with `sep` between them.
std::string joined(const std::vector<std::string>& words, std::string_view sep);

// Gestures appended in turn, each but tapUntil followed by a wait for what it started.
class Moves {
public:
    Moves& tap(std::string path);
    // Taps until `until` shows `frame`, with no wait after the last (the tap that reaches it may
    // start what ends the view: the caller waits when its parts are all set).
    Moves& tapUntil(std::string path, std::string until, int frame);
    Moves& use(int object, std::string path);
    Moves& drag(std::string from, std::string to);
    Moves& settle();
    std::vector<Gesture> list;
};

}  // namespace game
