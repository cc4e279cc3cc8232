// Text the game writes at run time into a field of the art (a hint, which no manifest knows in
// advance) is broken into lines here: the canvases break a text at its newlines only.
#pragma once

#include <string>
#include <vector>

namespace game {

// The width of one line of `text` in the shipped font (DejaVu Sans, or its bold face) at `size`,
// from the faces' advance widths; a character beyond ASCII counts as the widest.
double textWidth(const std::string& text, double size, bool bold);

// `text` in lines no wider than `width` at `size`, broken between words; a word wider than the
// whole line stands on a line of its own.
std::vector<std::string> wrapText(const std::string& text, double width, double size, bool bold);

}  // namespace game
