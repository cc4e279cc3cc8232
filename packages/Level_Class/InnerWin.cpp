#include "Level_Class/InnerWin.h"

#include "Level_Class/ArtNames.h"
#include "Level_Class/RoomContext.h"

namespace game {

using display::Clip;

InnerWin::InnerWin(RoomContext& game) : Wiring(game) {
    // Items used on the views 1 to 3 are taken on the view as a whole.
    views_[1] = {.steps = {item(2, kItem4Opened).on("")}};                          // item 4: the dial code
    views_[2] = {.steps = {item(3, kItem5Opened).on("")}, .reveals = {obj(6)}};     // item 5: object 6 inside
    views_[3] = {.steps = {item(16, kItem13Opened).on(""), tap("", kItem13Tapped)},  // item 13: then a tap
                 .reveals = {obj(17)}};
    views_[4] = {.seen = kItem19Seen};                                              // item 19: looking is all
    views_[5] = {.steps = {tap("clickMc", kItem30Tapped)}};                         // item 30
    views_[6] = {.steps = {tap("clickMc", kItem32Tapped)}};                         // item 32
}

void InnerWin::InnerWindowFun(Clip levelClip, Clip zoomClip, PartRecord& record) {
    keep(levelClip, zoomClip, record);
    Clip w = window();
    for (int k = 1; k <= 6; ++k) {
        std::string label = "a" + std::to_string(k);
        w.setLabelScript(label, [this, w, k, label] {
            w.gotoAndStop(label);
            wireChain(w.child("in_" + std::to_string(k)), views_[k]);
        });
    }
    w.setLabelScript("empty", [w] { w.gotoAndStop("empty"); });
}

nlohmann::ordered_json InnerWin::expectedArt() const {
    ArtNames names;
    for (int k = 1; k <= 6; ++k) names.chain("in_" + std::to_string(k), "a" + std::to_string(k), views_[k]);
    nlohmann::ordered_json window = {{"children", names.children()}};
    nlohmann::ordered_json levels = {{"on", "a1"}, {"children", {{"InWind", window}}}};
    return {{"symbol", "GameClass"}, {"children", {{"StartGameMc/MainGameMc1", levels}}}};
}

}  // namespace game
