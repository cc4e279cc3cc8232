// Rules of level 5 that its playthrough cannot reach: by the bedroom every earlier item is spent,
// and the winch is the room's only target for an item, so a wrong item there needs a record that
// still holds one.
#include "Level_Class/Level5.h"
#include "part_one_session.h"

namespace {

using game::Level5;

class Level5Rules : public leveltest::PartOneSession {
protected:
    // In the bedroom, its gate open: the winch can be reached.
    void gateOpen() {
        for (int level = 1; level <= 6; ++level) record().GLOBE_ARR[level] = level == 5 ? 0 : -1;
        for (int e = Level5::kDrawingSeen; e <= Level5::kGateSwung; ++e) record().HitProcessArr[e] = 1;
        record().HitProcessArr[Level5::kGateOpenGuard] = 1;
        record().ObjectTakeArr[32] = 1;
        for (int n = 35; n <= 38; ++n) record().CompleteArr[n] = 1;
        record().CompleteArr[39] = 0;
    }
};

TEST_F(Level5Rules, AWrongItemOnTheWinchOnlyDeselectsIt_TheLeverStillFits) {
    gateOpen();
    hold({31, 14});  // the oil can, as if it had been kept from the hall
    play({"tap @zoom/m39", "tap @level/pannals/content/md14", "expect @level/pannals/content/md14 frame 2",
          "tap @zoom/m39/m39_1/hitMc",
          "expect @zoom/m39/m39_1 label a1", "expect @level/pannals/content/md14 frame 1",
          "expect flag HitProcessArr 64 0", "expect @zoom/m39/m39_1/hitMc tappable"});
    EXPECT_EQ(record().ObjectTakeArr[14], 1);
    play({"tap @level/pannals/content/md31", "tap @zoom/m39/m39_1/hitMc", "settle", "expect @zoom/m39/m39_1 label a2",
          "expect flag HitProcessArr 64 1", "expect @level/pannals/content/md14 tappable"});
    EXPECT_EQ(record().array, std::vector<int>{14});
}

}  // namespace
