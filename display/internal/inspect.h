// Looking at clips from outside the game: what the headless runner, the window and the tests ask
// of a clip and game code has no use for.
#pragma once

#include <string>

#include "display/canvas.h"
#include "display/clip.h"

namespace display {

// The symbol the clip is an instance of; "" when the clip is gone.
std::string symbolOf(const Clip& c);
// A direct child by name without logging a miss (a script's path, probed).
Clip childIfAny(const Clip& c, const std::string& name);
// The child at `index`, bottom first; none when out of range.
Clip childAt(const Clip& c, int index);
// Marked tappable by the game (shows the hand cursor).
bool marksTappable(const Clip& c);
// From the clip's space to the design area; the identity when the clip is gone.
Matrix globalMatrixOf(const Clip& c);
// Whether the clip and every ancestor are visible.
bool shownOnStage(const Clip& c);

}  // namespace display
