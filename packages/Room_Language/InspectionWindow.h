// The inspection window of a game part: the clip InWind of the part's level clip, which lies over
// the room and shows one inventory item close up. Its frame "a<k>" holds the view in_<k> of the
// item at position k of the part's inspectable items; "empty" shows nothing. Each view is a chain
// (RoomDefinition.h), rebuilt from the flags whenever the window opens on it. Both parts' windows
// are this class, each made from its part's table of views (Level_Class: InnerWin, Part_2_InnerWin).
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class InspectionWindow : public Wiring {
public:
    // The views are checked here: a mistake throws BadRoom (RoomCheck.h) naming the view and field.
    InspectionWindow(RoomContext& game, int part, std::array<Chain, 7> views);

    // What the views look up in the art, as a section entry of art expectations.
    nlohmann::ordered_json expectedArt() const;
    // Keeps the three and attaches the window's label scripts; attaching again replaces them.
    // A room that hooks up its part's window calls this at its start.
    void hookUp(display::Clip levelClip, display::Clip zoomClip, PartRecord& record);

    // The view in_<k> shown at the window's label "a<k>" ([0] unused); it never changes.
    const std::array<Chain, 7>& views() const { return views_; }

private:
    const std::array<Chain, 7> views_;
    display::Clip window() const { return MAIN_CLIP.child("InWind"); }
    int part_;
};

}  // namespace game
