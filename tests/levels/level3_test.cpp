// Rules of level 3 that a unit test pins more directly than the playthrough: each wheel lock
// opens only once its clues were seen, at the first turn that leaves its wheels at the code with
// every precondition set.
#include <string>
#include <vector>

#include "Level_Class/Level3.h"
#include "part_one_session.h"

namespace {

using game::Level3;

struct WheelLock {
    const char* name;
    int hotspot;
    std::vector<int> code;   // the frame of wheel m1, m2, ...
    int frames;              // of each wheel
    std::vector<int> needs;  // the clues' events
    int opened;              // the lock's event
};

const WheelLock kLocks[] = {
    {"box", 21, {Level3::kBoxCode.begin() + 1, Level3::kBoxCode.end()}, 10, {Level3::kStarChartSeen},
     Level3::kBoxOpened},
    {"cabinet", 24, {Level3::kCabinetCode.begin() + 1, Level3::kCabinetCode.end()}, 6,
     {Level3::kTile1Seen, Level3::kTile2Seen}, Level3::kCabinetOpened},
};

void PrintTo(const WheelLock& l, std::ostream* os) { *os << l.name; }

class Level3Locks : public leveltest::PartOneSession, public ::testing::WithParamInterface<WheelLock> {
protected:
    void SetUp() override {
        PartOneSession::SetUp();
        record().GLOBE_ARR[1] = -1;
        record().GLOBE_ARR[3] = 0;
        // Level 2's star chart is a clue of this level: start without it.
        record().HitProcessArr[Level3::kStarChartSeen] = 0;
        restartLevel();
    }
    std::string content() const {
        std::string m = "m" + std::to_string(GetParam().hotspot);
        return "@zoom/" + m + "/" + m + "_1";
    }
    void setCode() {
        const WheelLock& l = GetParam();
        for (size_t i = 0; i < l.code.size(); ++i) {
            std::string wheel = content() + "/m" + std::to_string(i + 1);
            play({("tap-until " + wheel + " frame " + std::to_string(l.code[i])).c_str()});
        }
    }
    void expectShut() {
        play({"wait 1500", ("expect " + content() + " label a2").c_str()});
        EXPECT_EQ(record().HitProcessArr[GetParam().opened], 0);
    }
};

TEST_P(Level3Locks, OpensOnlyWithEveryClueSeenAtTheNextTurnToTheCode) {
    const WheelLock& l = GetParam();
    play({("tap @zoom/m" + std::to_string(l.hotspot)).c_str(), ("tap " + content() + "/clickmc").c_str()});
    setCode();
    expectShut();
    // All clues but the last: still shut, however the wheels are turned back to the code.
    for (size_t i = 0; i + 1 < l.needs.size(); ++i) record().HitProcessArr[l.needs[i]] = 1;
    std::string last = "tap " + content() + "/m" + std::to_string(l.code.size());
    for (int i = 0; i < l.frames; ++i) play({last.c_str()});
    expectShut();
    // Every clue: one more full turn of the last wheel brings it back to the code and opens it.
    record().HitProcessArr[l.needs.back()] = 1;
    for (int i = 0; i < l.frames; ++i) play({last.c_str()});
    EXPECT_EQ(record().HitProcessArr[l.opened], 1);
    play({("expect " + content() + "/m1 untappable").c_str(), "wait 1500",
          ("expect " + content() + " label a4").c_str()});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
}

INSTANTIATE_TEST_SUITE_P(Level3, Level3Locks, ::testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
