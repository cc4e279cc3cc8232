// The hotspot completion rules: the check of one hotspot against its row, and the choice of the
// record by overall level.
#include <gtest/gtest.h>

#include <functional>

#include "tests/globe/fixture.h"

namespace {

using namespace globe_fixture;
using headless::MemoryStoreProvider;

// One row of the rule table: a state to set up on a new record, the hotspot to check and the entry
// expected afterwards. Hotspot numbers start at 1 and index CompleteArr directly, with no shift.
struct RuleCase {
    const char* name;
    int part;
    // Runs on a newly built record just before the check, so a row only has to write what differs
    // from the starting state.
    std::function<void(PartRecord&)> play;
    int hotspot;
    int expected;  // CompleteArr[hotspot] after the check
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RuleCase. Without it a failing case would be printed as raw bytes, as std::function has no
// printer.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class CompletionRule : public testing::TestWithParam<RuleCase> {};

TEST_P(CompletionRule, CheckMarksTheHotspotOnlyWhenAllItsConditionsHold) {
    const RuleCase& c = GetParam();
    MemoryStoreProvider stores;
    Records rec(stores);
    PartRecord& r = recordOf(rec, c.part);
    c.play(r);
    // Copied after play and before the check, so the changes made by play itself don't count as
    // changes of the check.
    auto others = r.CompleteArr;
    r.ZoomCheckFun(c.hotspot);
    EXPECT_EQ(r.CompleteArr[c.hotspot], c.expected);
    // The checked entry is levelled out first; the comparison that follows then fails on a change
    // to a different hotspot, even when the checked one came out right.
    others[c.hotspot] = r.CompleteArr[c.hotspot];
    EXPECT_EQ(r.CompleteArr, others) << "only the checked hotspot may change";
}

const RuleCase kRules[] = {
    {"P1Hotspot7TwoCopiesOfObject10AreNotEnough", 1,
     [](PartRecord& r) {
         // Cleared in each of the hotspot 7 rows, so that a 1 afterwards can only have been
         // written by the check.
         r.CompleteArr[7] = 0;
         r.copyTaken(10, 1) = r.copyTaken(10, 2) = 1;
         // The held count and the object flag both say that object 10 is there, yet the expected
         // result is 0: the rule needs the flags of copies 1, 2 and 3, and copy 3 is still unset.
         r.heldCount(10) = 2;
         r.ObjectTakeArr[10] = 1;
     },
     7, 0},
    {"P1Hotspot7AllThreeCopies", 1,
     [](PartRecord& r) {
         r.CompleteArr[7] = 0;
         r.copyTaken(10, 1) = r.copyTaken(10, 2) = r.copyTaken(10, 3) = 1;
     },
     7, 1},
    {"P1Hotspot7AllThreeCopiesUsedSince", 1,
     [](PartRecord& r) {
         r.CompleteArr[7] = 0;
         r.copyTaken(10, 1) = r.copyTaken(10, 2) = r.copyTaken(10, 3) = 1;
         // Using the copies leaves their copyTaken flags at 1, and the expected 1 rests on those
         // flags, not on what is still held.
         r.hitCount(10) = 3;  // all used: none held, object 10 no longer taken
     },
     7, 1},
    {"P1Hotspot21BothCopiesOfObject22", 1, [](PartRecord& r) { r.copyTaken(22, 1) = r.copyTaken(22, 2) = 1; }, 21, 1},
    {"P2Hotspot3Object3Alone", 2, [](PartRecord& r) { r.ObjectTakeArr[3] = 1; }, 3, 0},
    {"P2Hotspot3Event3Alone", 2, [](PartRecord& r) { r.HitProcessArr[3] = 1; }, 3, 0},
    {"P2Hotspot3Both", 2, [](PartRecord& r) { r.ObjectTakeArr[3] = r.HitProcessArr[3] = 1; }, 3, 1},
    {"P2Hotspot28OnEvent35", 2, [](PartRecord& r) { r.HitProcessArr[35] = 1; }, 28, 1},
    {"P2Hotspot29OnEvent35", 2, [](PartRecord& r) { r.HitProcessArr[35] = 1; }, 29, 1},
    {"P2Hotspot28NotOnNeighbouringEvents", 2, [](PartRecord& r) { r.HitProcessArr[34] = r.HitProcessArr[36] = 1; },
     28, 0},
    {"P2Hotspot28NotOnObject35", 2, [](PartRecord& r) { r.ObjectTakeArr[34] = 1; }, 28, 0},
    {"P2Hotspot12Copy2OfObject21AndObject10", 2, [](PartRecord& r) { r.copyTaken(21, 2) = r.ObjectTakeArr[10] = 1; },
     12, 1},
    {"P2Hotspot12NotWithCopy1", 2, [](PartRecord& r) { r.copyTaken(21, 1) = r.ObjectTakeArr[10] = 1; }, 12, 0},
    {"P1Hotspot27WithoutConditions", 1, [](PartRecord&) {}, 27, 1},
    {"P2Hotspot32WithoutConditions", 2, [](PartRecord&) {}, 32, 1},
    {"P1Hotspot4StartsCompleteAndStays", 1, [](PartRecord&) {}, 4, 1},
    {"P2Hotspot25StartsCompleteAndStays", 2, [](PartRecord&) {}, 25, 1},
    {"P1Hotspot4OpenedByTheLevelClosesAgainWhenItsObjectIsTaken", 1,
     [](PartRecord& r) {
         // Three rows belong together here. An untouched record has 1 at hotspot 4 and keeps it;
         // cleared to 0 with object 12 taken it goes back to 1; cleared to 0 without object 12 it
         // stays 0. So the check can raise an entry but does not lower one whose conditions are
         // unmet.
         r.CompleteArr[4] = 0;
         r.ObjectTakeArr[12] = 1;
     },
     4, 1},
    {"P1Hotspot4OpenedByTheLevelStaysOpen", 1, [](PartRecord& r) { r.CompleteArr[4] = 0; }, 4, 0},
    {"P1Hotspot12ClosedByTheLevelIsNeverReopened", 1, [](PartRecord& r) { r.CompleteArr[12] = 1; }, 12, 1},
};

// The row names become test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Rules, CompletionRule, testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompletionCheck, RebuildsTheWholeSnapshotButDecidesOnlyTheCheckedRow) {
    MemoryStoreProvider stores;
    Records rec(stores);
    PartRecord& r = rec.globe1;
    // These flags meet both conditions of hotspot 2 and one of the three of hotspot 7, while the
    // call below checks hotspot 1.
    r.ObjectTakeArr[3] = r.ObjectTakeArr[4] = 1;
    r.copyTaken(10, 2) = 1;
    r.ZoomCheckFun(1);
    // Conditions are stored from index 1 and slot 0 stays 0. Row 2 therefore reads 0, 1, 1, and
    // row 7 has its single 1 at index 2, for copy 2.
    EXPECT_EQ(r.ZoomCheckArr[2], (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(r.ZoomCheckArr[7], (std::vector<int>{0, 0, 1, 0}));
    // Both conditions of hotspot 2 hold in the snapshot, but its entry waits until hotspot 2
    // itself is checked.
    EXPECT_EQ(r.CompleteArr[2], 0);
}

TEST(CompletionCheck, NumbersThatAreNoHotspotChangeNothing) {
    MemoryStoreProvider stores;
    Records rec(stores);
    const auto before = rec.globe1.CompleteArr;
    // Zero belongs with the refused numbers because the rows are numbered from 1.
    for (int h : {-1, 0, 43}) rec.globe1.ZoomCheckFun(h);
    EXPECT_EQ(rec.globe1.CompleteArr, before);
}

TEST(CompletionCheck, ALoadedSnapshotThatDisagreesWithTheFlagsChangesNothing) {
    for (int part : {1, 2}) {
        // A new store for each part, so the second round can't load what the first one saved.
        MemoryStoreProvider stores;
        Records saved(stores);
        PartRecord& s = recordOf(saved, part);
        for (auto& row : s.ZoomCheckArr) std::fill(row.begin(), row.end(), 1);  // all conditions "held"
        s.SAVEFUN();

        // Both sets of records are built over the same stores after the save, which leaves LOADFUN
        // below as the only difference between them.
        Records loadedRecs(stores), agreeingRecs(stores);
        PartRecord& loaded = recordOf(loadedRecs, part);
        PartRecord& agreeing = recordOf(agreeingRecs, part);
        loaded.LOADFUN();
        // If the loaded snapshot already matched, the comparisons below would pass without proving
        // anything, so the test stops here.
        ASSERT_NE(loaded.ZoomCheckArr, agreeing.ZoomCheckArr);
        // The bound is inclusive, as hotspots run from 1 to hotspots(). Both records get the same
        // calls in the same order.
        for (int h = 1; h <= loaded.table().hotspots(); ++h) {
            loaded.ZoomCheckFun(h);
            agreeing.ZoomCheckFun(h);
        }
        EXPECT_EQ(loaded.CompleteArr, agreeing.CompleteArr) << "part " << part;
        EXPECT_EQ(loaded.ZoomCheckArr, agreeing.ZoomCheckArr) << "part " << part;
    }
}

TEST(CompletionRules, EveryConditionNamesAFlagTheRecordHas) {
    MemoryStoreProvider stores;
    Records rec(stores);
    for (PartRecord* r : {&rec.globe1, &rec.globe2}) {
        const game::PartTable& t = r->table();
        for (int i = 0; i < t.hotspots(); ++i) {
            const game::HotspotRule& rule = t.rules[i];
            // The rules are stored from index 0 and must be in hotspot order without gaps:
            // rules[0] is hotspot 1.
            EXPECT_EQ(rule.hotspot, i + 1);
            // Part 1 owns levels 1 to 6 and part 2 owns 7 to 12; level 0 is accepted in part 2
            // only.
            const bool inPart = t.part == 1 ? rule.overallLevel >= 1 && rule.overallLevel <= 6
                                            : rule.overallLevel == 0 || (rule.overallLevel >= 7 && rule.overallLevel <= 12);
            EXPECT_TRUE(inPart) << "part " << t.part << " hotspot " << rule.hotspot;
            for (const game::Condition& c : rule.conditions) {
                switch (c.kind) {
                case game::Condition::Taken: EXPECT_LE(c.number, t.objects); break;
                case game::Condition::Event: EXPECT_LE(c.number, t.events); break;
                // Copies have no single upper bound to compare with, so the lookup itself is the
                // test: it must accept this pair of object and copy.
                case game::Condition::Copy: EXPECT_NO_THROW(r->copyTaken(c.number, c.copy)); break;
                }
                EXPECT_GE(c.number, 1);
            }
        }
    }
}

// --- the choice of record by overall level ---

struct LevelCase {
    int overallLevel;
    int globe1Expected, globe2Expected;  // CompleteArr[27] of each record after the call
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.overallLevel; }

class ZoomCheckMcFun : public testing::TestWithParam<LevelCase> {};

TEST_P(ZoomCheckMcFun, ChecksTheRecordOfTheLevelWhateverRecordIsPassed) {
    const LevelCase& c = GetParam();
    MemoryStoreProvider stores;
    Records rec(stores);
    rec.globe2.ObjectTakeArr[29] = 1;  // hotspot 27 would complete in either record
    // Deliberately the wrong record: level 6 is called with globe2 and level 7 with globe1. For
    // levels 0, 13 and -1 neither record may change, so the passed one is no fallback either.
    PartRecord& notTheLevelsRecord = c.overallLevel <= 6 ? rec.globe2 : rec.globe1;
    rec.ZoomCheckMcFun(27, notTheLevelsRecord, c.overallLevel);
    EXPECT_EQ(rec.globe1.CompleteArr[27], c.globe1Expected);
    EXPECT_EQ(rec.globe2.CompleteArr[27], c.globe2Expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, ZoomCheckMcFun,
                         testing::Values(LevelCase{1, 1, 0}, LevelCase{6, 1, 0}, LevelCase{7, 0, 1},
                                         LevelCase{12, 0, 1}, LevelCase{0, 0, 0}, LevelCase{13, 0, 0},
                                         LevelCase{-1, 0, 0}),
                         [](const auto& info) {
                             // A minus sign isn't allowed in a test name, so level -1 becomes
                             // "LevelMinus1".
                             return "Level" + std::string(info.param.overallLevel < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.overallLevel));
                         });

}  // namespace
