/*
 * Attaches one script to each label of a part's item window and describes the art names those
 * scripts rely on. hookUp must store the level clip and record first, because the window is looked
 * up under the kept level clip and each chain is wired through the kept state.
 */
#include "Room_Language/InspectionWindow.h"

#include "Room_Language/ArtNames.h"
#include "Room_Language/RoomCheck.h"

namespace game {

using display::Clip;

// The comma expression checks the views before moving them, so a bad table throws before the
// window exists. The check uses the parameter because part_ is initialised after views_.
InspectionWindow::InspectionWindow(RoomContext& game, int part, std::array<Chain, 7> views)
    : Wiring(game), views_((checkWindow(part, views), std::move(views))), part_(part) {}

void InspectionWindow::hookUp(Clip levelClip, Clip zoomClip, PartRecord& record) {
    keep(levelClip, zoomClip, record);
    Clip w = window();
    for (int k = 1; k <= 6; ++k) {
        std::string label = "a" + std::to_string(k);
        // The script reads views_[k] through this when it runs, so this object must outlive the
        // window's scripts.
        w.setLabelScript(label, [this, w, k, label] {
            w.gotoAndStop(label);
            wireChain(w.child("in_" + std::to_string(k)), views_[k]);
        });
    }
    w.setLabelScript("empty", [w] { w.gotoAndStop("empty"); });
}

nlohmann::ordered_json InspectionWindow::expectedArt() const {
    ArtNames names;
    for (int k = 1; k <= 6; ++k) names.chain("in_" + std::to_string(k), "a" + std::to_string(k), views_[k]);
    nlohmann::ordered_json window = {{"children", names.children()}};
    std::string part = std::to_string(part_);
    nlohmann::ordered_json levels = {{"on", "a" + part}, {"children", {{"InWind", window}}}};
    // For part 2 the path ends in MainGameMc2 and its label is "a2".
    return {{"symbol", "GameClass"}, {"children", {{"StartGameMc/MainGameMc" + part, levels}}}};
}

}  // namespace game
