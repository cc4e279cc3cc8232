// A hint for a player who is stuck, worked out from the rooms themselves: the engine reads the
// part's room definitions and its record and returns the next step the player can do now, in
// three tiers of words (where to look, what it needs, how to do it) and as the gestures a player
// would make to do it. No drawing: the game page shows the words and makes the named clip glow;
// the play-script runner's `follow-hint` makes the gestures.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

class PartRecord;
class Rooms;

// One gesture of tier 3, in the play scripts' path syntax (names joined by '/', "@level" and
// "@zoom" starting at the game's aliases), so that the runner makes it as a player would.
struct Gesture {
    enum class Kind {
        Tap,      // a tap on `path`; with `until`, taps on it until that clip shows frame `frame`
        UseItem,  // item `object` selected in the panel (scrolled into view first), then a tap on `path`
        Drag,     // a press on `path`, moved onto `to`, released
        Settle,   // let what was started finish (animations, delays) before the next gesture
    };
    Kind kind = Kind::Tap;
    std::string path{};
    int object = 0;
    std::string to{};
    std::string until{};
    int frame = 0;
};

// The next step, or none (`available` false: the panel says that no hint is available and offers
// the walkthrough page).
struct Hint {
    enum Tier { Where = 0, What = 1, How = 2 };
    bool available = false;
    std::array<std::string, 3> tiers{};  // the panel's text at each tier
    int level = 0;                       // the overall level of the room the step is in
    std::string glow{};                  // the clip that glows in that room while the panel is open
    std::vector<Gesture> gestures{};     // tier 3 as gestures, from the view the player is in now
};

// What the player has open besides the room: the gestures start from there.
struct PlayerView {
    int closeUp = 0;      // the hotspot whose zoom view is open, 0 in the long shot
    bool nested = false;  // and a nested close-up in it
    int window = 0;       // the inspection window's view open (its position 1..6), 0 when closed
    int selected = 0;     // the item selected in the panel, 0 for none
};

// The next step of the part whose record is `record`, for a player in overall level
// `levelInPlay` (the room in play is preferred, then the nearest room), from the view the record
// names (the zoom view open, `TopCount`).
Hint nextHint(const Rooms& rooms, const PartRecord& record, int levelInPlay);
// The same from the view the player has open.
Hint nextHint(const Rooms& rooms, const PartRecord& record, int levelInPlay, const PlayerView& view);

}  // namespace game
