// A game on the game page of part two (the lighthouse), whose record a test can set and then
// start the level again from, so that everything is wired from the record as at any level start.
#pragma once

#include <initializer_list>

#include "tests/shell/game_session.h"

namespace leveltest {

class PartTwoSession : public shelltest::GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        toGamePage();
        game().records.com.Parts_Completed = 2;
        restartLevel();
    }
    game::PartRecord& record() { return game().records.globe2; }
    bool event(int e) { return record().HitProcessArr[e] == 1; }
    // Level `level` (7..12) is the one in play, then the level starts again.
    void atLevel(int level) {
        for (int n = 1; n <= 6; ++n) record().GLOBE_ARR[n] = n == level - 6 ? 0 : -1;
        restartLevel();
    }
    // Holds these objects, then starts the level again.
    void hold(std::initializer_list<int> objects) {
        for (int k : objects) {
            record().ObjectTakeArr[k] = 1;
            record().array.push_back(k);
        }
        restartLevel();
    }
    void restartLevel() {
        shell().LEVEL_START_FUN();
        game().stage.processArrivals();
    }
    display::Clip zoom(const std::string& path) { return shell().GAME_LEVEL_MC_ZOOMCLIP.find(path); }
};

}  // namespace leveltest
