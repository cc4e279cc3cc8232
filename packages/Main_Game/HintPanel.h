// The hint card of the game page (HINT_PAL, opened by hint_btn in the top bar): the next step of
// the part in play, told in three tiers a tap on the card apart (where to look, what it needs,
// how to do it), while the clip the step concerns glows in the room and the card keeps to the
// side away from it. With no hint it says so and offers the walkthrough. While it is open it
// takes every tap outside itself and holds the clock and the score, as the options menu does.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Hints/Hints.h"
#include "display/canvas.h"
#include "display/clip.h"

namespace game {

class Game;

class HintPanel {
public:
    using Source = Hint (*)(const Rooms&, const PartRecord&, int levelInPlay, const PlayerView&);
    explicit HintPanel(Game& game) : g(game) {}

    // Where the hints come from: the engine, or a test's own.
    Source source = nextHint;

    void open();         // hint_btn
    void more();         // a tap on the card: the next tier, up to the third
    void close();        // the card's close button
    void walkthrough();  // the no-hint card's button: the card closes, then as walk_btn
    // Hidden without a sound and its glow put out: the game page shown, a level started.
    void hide();
    bool isOpen() const { return open_; }
    // The card's text at tier 1..3 as it reads (its lines joined by spaces); nullopt with why in
    // `why` when it shows none: the card closed, the tier not shown yet, no hint.
    std::optional<std::string> text(int tier, std::string& why) const;

private:
    // The tiers shown, each in lines, and the card's height for them.
    struct Layout {
        std::array<std::vector<std::string>, 3> lines;
        int first = 0;      // the tiers before it give way to the latest, which are too long together
        double scale = 1;   // at which they are drawn
        double height = 0;  // of the card
    };
    Layout layOut(int tiers) const;
    display::Clip card() const;
    void show();  // the tiers shown so far, laid out from the top of the card
    std::string glowPath() const;  // what glows for the hint: the player sees it from where they are
    void glowOn(const std::string& path);
    void glowOff();
    // The clip at a path of the play scripts' syntax: from the shell clip, or "@level", "@zoom".
    display::Clip clipAt(const std::string& path) const;

    Game& g;
    bool open_ = false;
    Hint hint_;
    int shown_ = 0;  // tiers shown, 1..3 (0 before any hint)
    // Where the card stands at its tallest for the hint: it grows from that place's top edge, or
    // from its bottom edge at the foot of the room.
    display::Rect place_;
    display::Clip glowing_;
    std::optional<display::Glow> glowBefore_;  // the clip's own glow (a waiting tap area's), given back
};

// Where the card's top left goes, of the places it may take in the room: the one that covers
// least of `avoid` (the glowing clip's bounds), the first of equals.
display::Rect cardPlace(const display::Rect& avoid, double width, double height);

}  // namespace game
