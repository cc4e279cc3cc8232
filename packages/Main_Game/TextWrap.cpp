#include "Main_Game/TextWrap.h"

#include <algorithm>

namespace game {

namespace {
// Advance widths of the printable ASCII characters (' ' to '~'), in hundredths of the size, of
// the shipped faces (art/fonts, as SDL_ttf reports them); kerning only narrows a line.
constexpr unsigned char kRegular[95] = {
    32, 40, 47, 84, 64, 96, 78, 28, 39, 39, 50, 85, 32, 36, 32, 34, 64, 64, 64, 64, 64, 64, 64, 64,
    64, 64, 34, 34, 84, 85, 84, 53, 100, 68, 69, 70, 77, 63, 58, 78, 75, 29, 29, 65, 56, 86, 75, 79,
    60, 79, 70, 64, 62, 73, 68, 99, 69, 61, 68, 39, 34, 39, 84, 50, 50, 62, 63, 56, 64, 62, 35, 64,
    63, 28, 28, 58, 28, 97, 63, 61, 63, 64, 42, 52, 39, 63, 59, 82, 59, 59, 52, 63, 34, 64, 84};
constexpr unsigned char kBold[95] = {
    35, 46, 53, 84, 70, 100, 87, 32, 47, 47, 52, 85, 38, 41, 38, 37, 70, 70, 70, 70, 70, 70, 70, 70,
    70, 70, 40, 40, 84, 85, 84, 59, 100, 77, 76, 73, 82, 68, 68, 82, 83, 36, 37, 77, 64, 99, 83, 85,
    73, 85, 77, 72, 69, 80, 77, 110, 77, 72, 73, 46, 37, 46, 84, 50, 50, 68, 71, 59, 71, 68, 44, 71,
    71, 33, 33, 66, 33, 104, 71, 68, 71, 71, 49, 60, 47, 71, 65, 92, 65, 65, 58, 71, 37, 72, 85};
constexpr double kWidest = 110;
// A renderer draws each glyph at a whole number of pixels: at the sizes a window shows the game's
// texts, a line comes out up to a tenth wider than its advance widths say.
constexpr double kRounding = 1.1;
}  // namespace

double textWidth(const std::string& text, double size, bool bold) {
    const unsigned char* widths = bold ? kBold : kRegular;
    double hundredths = 0;
    for (unsigned char c : text) {
        if (c >= ' ' && c <= '~') hundredths += widths[c - ' '];
        else if ((c & 0xc0) != 0x80) hundredths += kWidest;  // the first byte of a character beyond ASCII
    }
    return hundredths * size / 100;
}

std::vector<std::string> wrapText(const std::string& text, double width, double size, bool bold) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = text.find_first_not_of(' '); at != std::string::npos; at = text.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end;
        std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(longer, size, bold) * kRounding > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace game
