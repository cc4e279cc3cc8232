// The session record and the part state records: saving, loading, resetting, and loading stores
// that hold values the game cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <set>
#include <optional>

#include "tests/globe/fixture.h"

namespace {

using namespace globe_fixture;
using headless::MemoryStoreProvider;

// --- session record ---

TEST(ComGlobe, SaveThenLoadAfterRestartGivesTheSameFieldsInOneFlush) {
    MemoryStoreProvider stores;
    Records rec(stores);
    rec.com.score = 700;
    rec.com.timeCnt = 123;
    rec.com.Parts_Completed = 2;
    rec.com.SAVEFUN_COMGLOBE();
    // The three fields must reach the store together: one flush for the whole save, so a count of
    // 3 here would mean the record flushes after each field.
    EXPECT_EQ(stores.open("tarrowglobe77").flushes(), 1);

    // Loading goes through a second provider and a second set of records, so the values checked
    // below can't be left over in `rec`.
    auto after = stores.restarted();
    Records loaded(*after);
    loaded.com.LOADFUN_COMGLOBE();
    EXPECT_EQ(loaded.com.score, 700);
    EXPECT_EQ(loaded.com.timeCnt, 123);
    EXPECT_EQ(loaded.com.Parts_Completed, 2);
    EXPECT_EQ(after->open("tarrowglobe77").saved().at("score"), Value(700));
}

TEST(ComGlobe, PartsLoadLeavesScoreAndClockAlone) {
    MemoryStoreProvider stores;
    Records rec(stores);
    rec.com.score = 700;
    rec.com.timeCnt = 123;
    rec.com.Parts_Completed = 2;
    rec.com.SAVEFUN_COMGLOBE();

    Records other(stores);
    // Both numbers differ from the saved 700 and 123, so a load that touched more than
    // Parts_Completed would show in the checks below.
    other.com.score = 14;
    other.com.timeCnt = 480;
    other.com.PARTSLOADFUN_COMGLOBE();
    EXPECT_EQ(other.com.Parts_Completed, 2);
    EXPECT_EQ(other.com.score, 14);
    EXPECT_EQ(other.com.timeCnt, 480);
}

TEST(ComGlobe, ClockIsAnyFiniteNumberRoundedAndScoreMayBeStoredAsWholeReal) {
    MemoryStoreProvider stores;
    auto& s = stores.open("tarrowglobe77");
    s.set("score", 700.0);
    // The clock is rounded to a whole number on loading: 299.6 becomes 300. The score and the part
    // number are not rounded; they are accepted as reals here because 700.0 and 2.0 are whole.
    s.set("timeCnt", 299.6);
    s.set("Parts_Completed", 2.0);
    Records rec(stores);
    rec.com.LOADFUN_COMGLOBE();
    EXPECT_EQ(rec.com.score, 700);
    EXPECT_EQ(rec.com.timeCnt, 300);
    EXPECT_EQ(rec.com.Parts_Completed, 2);
}

TEST(ComGlobe, TheScoreStopsAtItsLargest) {
    MemoryStoreProvider stores;
    Records rec(stores);
    // Three below the limit, so adding 7 would pass it by 4. The sum has to stop at the limit, and
    // a further addition at the limit has to leave it there.
    rec.com.score = game::kMaxScore - 3;
    rec.com.addScore(7);
    EXPECT_EQ(rec.com.score, game::kMaxScore);
    rec.com.addScore(7);
    EXPECT_EQ(rec.com.score, game::kMaxScore);
}

// Points taken off stop the score at 0, its floor, and a stored score is read down to 0 and no
// further (a value below it keeps what the record holds).
TEST(ComGlobe, TheScoreNeverGoesBelowItsFloor) {
    struct Added {
        int score, points, expect;
    };
    // Each row is the starting score, the points added and the score expected. {1, -2, 0} would
    // reach -1 and stops at 0; {5, INT_MIN, 0} does the same with the largest deduction an int can
    // hold. The last row shows that a score at its limit can still go down.
    const Added added[] = {{0, 0, 0},  {0, -1, 0}, {1, -1, 0},      {1, -2, 0},
                           {2, -1, 1}, {0, 7, 7},  {5, INT_MIN, 0}, {game::kMaxScore, -1, game::kMaxScore - 1}};
    MemoryStoreProvider stores;
    Records rec(stores);
    for (const Added& a : added) {
        rec.com.score = a.score;
        rec.com.addScore(a.points);
        EXPECT_EQ(rec.com.score, a.expect) << a.score << " + " << a.points;
    }

    struct Loaded {
        Value stored;
        int expect;
        bool refused;
    };
    // Minus zero counts as 0 and is accepted. -0.5 is refused, not rounded up to 0, so the sign is
    // judged on the stored number itself.
    const Loaded loaded[] = {{0, 0, false}, {1, 1, false}, {-0.0, 0, false}, {-1, 700, true}, {-0.5, 700, true}};
    for (const Loaded& l : loaded) {
        // A new provider for each row, so the refused fields read below come from this row's load
        // alone.
        MemoryStoreProvider saved;
        saved.open("tarrowglobe77").set("score", l.stored);
        Records r(saved);
        // Set before loading to tell the two outcomes apart: a refused value leaves 700, while one
        // read as 0 replaces it.
        r.com.score = 700;
        r.com.LOADFUN_COMGLOBE();
        EXPECT_EQ(r.com.score, l.expect) << l.stored;
        const auto& refused = saved.open("tarrowglobe77").refusedFields();
        // Counts "score" instead of comparing the whole list, because the clock and the part
        // number are missing from this store and a missing field is reported as refused too.
        EXPECT_EQ(std::count(refused.begin(), refused.end(), "score"), l.refused ? 1 : 0) << l.stored;
    }
}

// One damaged field of the session store; the test fills in the other two with good values.
struct SessionDamage {
    const char* field;
    std::optional<Value> stored;  // nullopt: the field is missing
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SessionDamage. It makes a failing case print as "score = 3.5" or "score = missing".
void PrintTo(const SessionDamage& d, std::ostream* os) {
    *os << d.field << " = " << (d.stored ? d.stored->dump() : "missing");
}

class ComGlobeDamaged : public testing::TestWithParam<SessionDamage> {};

TEST_P(ComGlobeDamaged, TheDamagedFieldKeepsItsValueTheOthersLoad) {
    const SessionDamage& c = GetParam();
    MemoryStoreProvider stores;
    auto& s = stores.open("tarrowglobe77");
    // None of these equals the default of its field (0, 0 and 1), so a field that was loaded can't
    // be mistaken for one that kept its default.
    std::map<std::string, Value> good = {{"score", 700}, {"timeCnt", 300}, {"Parts_Completed", 2}};
    // Good fields are written as they are, and the damaged one with its bad value. With no bad
    // value neither branch writes anything, which leaves the field out of the store.
    for (auto& [field, v] : good)
        if (field != c.field) s.set(field, v);
        else if (c.stored) s.set(field, *c.stored);
    s.flush();

    Records rec(stores);
    rec.com.LOADFUN_COMGLOBE();
    const std::string f = c.field;
    // The record is fresh, so the value a damaged field keeps is its default: 0 for the score and
    // the clock, 1 for Parts_Completed.
    EXPECT_EQ(rec.com.score, f == "score" ? 0 : 700);
    EXPECT_EQ(rec.com.timeCnt, f == "timeCnt" ? 0 : 300);
    EXPECT_EQ(rec.com.Parts_Completed, f == "Parts_Completed" ? 1 : 2);
    // Comparing the whole list also proves that neither of the two good fields was refused.
    EXPECT_EQ(s.refusedFields(), std::vector<std::string>{c.field});
}

// Some rows are near misses. The largest int less 3 fits an int but is still refused as a score.
// 1e300 is finite yet no usable clock. Parts_Completed takes 1 or 2, so 0 and 3 lie just outside,
// and a list holding a valid 2 is not unwrapped.
INSTANTIATE_TEST_SUITE_P(
    Values, ComGlobeDamaged,
    testing::Values(SessionDamage{"score", std::nullopt}, SessionDamage{"score", -7}, SessionDamage{"score", 3.5},
                    SessionDamage{"score", "700"}, SessionDamage{"score", true}, SessionDamage{"score", 1e20},
                    SessionDamage{"score", std::numeric_limits<int>::max() - 3},
                    SessionDamage{"timeCnt", std::nullopt}, SessionDamage{"timeCnt", -1},
                    SessionDamage{"timeCnt", "480"}, SessionDamage{"timeCnt", nullptr},
                    SessionDamage{"timeCnt", 1e300}, SessionDamage{"Parts_Completed", std::nullopt},
                    SessionDamage{"Parts_Completed", 0}, SessionDamage{"Parts_Completed", 3},
                    SessionDamage{"Parts_Completed", 1.5}, SessionDamage{"Parts_Completed", Value::array({2})}));

// --- part state records ---

class PartRecordByPart : public testing::TestWithParam<int> {};

TEST_P(PartRecordByPart, SaveThenLoadAfterRestartGivesEveryFieldBack) {
    const int part = GetParam();
    MemoryStoreProvider stores;
    Records rec(stores);
    PartRecord& played = recordOf(rec, part);
    play(played);
    played.SAVEFUN();
    EXPECT_EQ(stores.open(played.table().storeName).flushes(), 1);

    auto after = stores.restarted();
    Records fresh(*after);
    PartRecord& loaded = recordOf(fresh, part);
    loaded.LOADFUN();
    EXPECT_EQ(loaded.array, playedPanel(part));
    EXPECT_EQ(loaded.Btn_VisibleArray, played.Btn_VisibleArray);
    // Checked as a literal besides the comparison above: play() raised this arrow from its default
    // of 0, so the 1 proves that the change itself went through the store.
    EXPECT_EQ(loaded.Btn_VisibleArray[2][6][game::DownBtn], 1);
    EXPECT_EQ(loaded.CompleteArr, played.CompleteArr);
    EXPECT_EQ(loaded.ObjectTakeArr, played.ObjectTakeArr);
    EXPECT_EQ(loaded.HitProcessArr, played.HitProcessArr);
    EXPECT_EQ(loaded.GLOBE_ARR, played.GLOBE_ARR);
    EXPECT_EQ(loaded.ZoomCheckArr, played.ZoomCheckArr);
    // play() lowered the total from its default of 34, so 30 can't come from a fresh record.
    EXPECT_EQ(loaded.total, 30);
    EXPECT_EQ(loaded.TopCount, 5);
    EXPECT_EQ(loaded.IdNum, 12);
    EXPECT_EQ(fieldsOf(loaded), fieldsOf(played));  // the counters, and CRCT_COUNT in part two
}

TEST_P(PartRecordByPart, SavesOnlyIntoItsOwnStore) {
    const int part = GetParam();
    MemoryStoreProvider stores;
    Records rec(stores);
    recordOf(rec, part).SAVEFUN();
    // Comparing the test for content with the part number checks both directions at once: the
    // part's own store has fields, and the other part's has none.
    EXPECT_EQ(stores.open("aqhvmkozmysb6yksav").size() > 0, part == 1);
    EXPECT_EQ(stores.open("xpahdkgrbfjym566").size() > 0, part == 2);
    EXPECT_EQ(stores.open("tarrowglobe77").size(), 0u);
}

TEST_P(PartRecordByPart, ResetAfterPlayRestoresTheDefaultsAndLeavesTheStore) {
    const int part = GetParam();
    MemoryStoreProvider stores;
    Records rec(stores);
    PartRecord& r = recordOf(rec, part);
    play(r);
    r.SAVEFUN();
    // `auto` without a reference makes this a copy, so it keeps the contents from before the reset
    // even if the store changes later.
    const auto savedBefore = stores.open(r.table().storeName).saved();
    r.RESET_FUN();

    // Entry 0 is a placeholder, so 43 and 41 entries mean 42 hotspots in part one and 40 in part
    // two. The hotspots listed below start a game with their flag already at 1.
    std::vector<int> complete(part == 1 ? 43 : 41, 0);
    for (int h : part == 1 ? std::vector<int>{4, 7, 10, 11, 20, 22, 23, 39} : std::vector<int>{8, 25}) complete[h] = 1;
    EXPECT_EQ(r.CompleteArr, complete);
    EXPECT_EQ(r.ObjectTakeArr, std::vector<int>(35, 0));
    EXPECT_EQ(r.HitProcessArr, std::vector<int>(part == 1 ? 79 : 70, 0));
    EXPECT_TRUE(r.array.empty());
    EXPECT_EQ(r.total, 34);
    // After the placeholder, level 1 is the current one, marked 0, and the other five hold -1.
    // play() had moved the 0 to level 4.
    EXPECT_EQ(r.GLOBE_ARR, (std::vector<int>{0, 0, -1, -1, -1, -1, -1}));
    // Rows differ in length from hotspot to hotspot, so each is walked to its own end, starting
    // after the placeholder at 0.
    for (const auto& row : r.ZoomCheckArr)
        for (std::size_t i = 1; i < row.size(); ++i) EXPECT_EQ(row[i], 0);
    // These records share the store that holds the played game but never call LOADFUN, so they
    // still have the defaults that the reset must restore.
    Records fresh(stores);
    EXPECT_EQ(fieldsOf(r), fieldsOf(recordOf(fresh, part)));  // counters and arrows too
    EXPECT_EQ(stores.open(r.table().storeName).saved(), savedBefore);
}

// Names the instances Part1 and Part2 instead of by index.
INSTANTIATE_TEST_SUITE_P(Parts, PartRecordByPart, testing::Values(1, 2),
                         [](const auto& info) { return "Part" + std::to_string(info.param); });

TEST(PartRecord, StoredFieldsAreWrittenInTheirOrder) {
    MemoryStoreProvider stores;
    Records rec(stores);
    // Each counted object contributes its held count, its hit count and then one flag per copy:
    // five fields for object 10 with three copies, four each for objects 22 and 25 with two. Part
    // two follows the same pattern and adds CRCT_COUNT after total, which makes 24 fields against
    // 23.
    EXPECT_EQ(rec.globe1.storedFieldNames(),
              (std::vector<std::string>{"CompleteArr", "ObjectTakeArr", "HitProcessArr", "array", "total", "TopCount",
                                        "IdNum", "OBJECT10COUNT", "OBJECT10HITCOUNT", "OBJECT10COUNT_1",
                                        "OBJECT10COUNT_2", "OBJECT10COUNT_3", "OBJECT22COUNT", "OBJECT22HITCOUNT",
                                        "OBJECT22COUNT_1", "OBJECT22COUNT_2", "OBJECT25COUNT", "OBJECT25HITCOUNT",
                                        "OBJECT25COUNT_1", "OBJECT25COUNT_2", "Btn_VisibleArray", "GLOBE_ARR",
                                        "ZoomCheckArr"}));
    EXPECT_EQ(rec.globe2.storedFieldNames(),
              (std::vector<std::string>{"CompleteArr", "ObjectTakeArr", "HitProcessArr", "array", "total",
                                        "CRCT_COUNT", "TopCount", "IdNum", "OBJECT21COUNT", "OBJECT21HITCOUNT",
                                        "OBJECT21COUNT_1", "OBJECT21COUNT_2", "OBJECT21COUNT_3", "OBJECT26COUNT",
                                        "OBJECT26HITCOUNT", "OBJECT26COUNT_1", "OBJECT26COUNT_2", "OBJECT34COUNT",
                                        "OBJECT34HITCOUNT", "OBJECT34COUNT_1", "OBJECT34COUNT_2", "Btn_VisibleArray",
                                        "GLOBE_ARR", "ZoomCheckArr"}));
    rec.globe2.SAVEFUN();
    EXPECT_EQ(stores.open("xpahdkgrbfjym566").saved().size(), 24u);
}

TEST(PartRecord, StoredFormKeepsTheEmptyTextsAndNesting) {
    MemoryStoreProvider stores;
    Records rec(stores);
    // The panel is a plain list without a placeholder, so it is stored as [7, 3], unlike the
    // 1-based arrays below, whose entry 0 is stored as an empty text.
    rec.globe1.array = {7, 3};
    rec.globe1.SAVEFUN();
    const auto& saved = stores.open("aqhvmkozmysb6yksav").saved();

    EXPECT_EQ(saved.at("CompleteArr").size(), 43u);
    EXPECT_EQ(saved.at("CompleteArr")[0], "");
    EXPECT_EQ(saved.at("CompleteArr")[4], 1);
    EXPECT_EQ(saved.at("HitProcessArr").size(), 79u);
    EXPECT_EQ(saved.at("array"), Value::parse("[7, 3]"));
    EXPECT_EQ(saved.at("total"), Value(34));
    EXPECT_EQ(saved.at("OBJECT10COUNT_3"), Value(0));
    EXPECT_EQ(saved.at("GLOBE_ARR"), Value::parse(R"(["", 0, -1, -1, -1, -1, -1])"));
    // The placeholder is repeated at each depth: one before the two outer groups, one before the
    // six levels of a group and one before the four arrows of a level. That keeps stored indexes
    // equal to the ones used in memory.
    EXPECT_EQ(saved.at("Btn_VisibleArray"), Value::parse(R"(["",
        ["", ["",0,0,0,0], ["",0,1,0,0], ["",1,1,0,0], ["",0,1,0,0], ["",0,0,0,0], ["",0,0,0,0]],
        ["", ["",0,0,0,0], ["",1,0,0,0], ["",0,1,0,0], ["",0,0,0,0], ["",0,0,0,0], ["",0,0,0,0]]])"));
    const Value& zoom = saved.at("ZoomCheckArr");
    EXPECT_EQ(zoom.size(), 43u);
    EXPECT_EQ(zoom[0], "");
    // The rows of the snapshot have different lengths: hotspot 7 has three values, and hotspot 11
    // has none, so its row is just the placeholder.
    EXPECT_EQ(zoom[7], Value::parse(R"(["", 0, 0, 0])"));
    EXPECT_EQ(zoom[11], Value::parse(R"([""])"));

    rec.globe2.SAVEFUN();
    EXPECT_EQ(stores.open("xpahdkgrbfjym566").saved().at("Btn_VisibleArray")[2], Value::parse(R"(["",
        ["",0,0,0,0], ["",1,0,0,0], ["",0,1,0,0], ["",1,0,0,0], ["",0,1,0,0], ["",0,0,0,0]])"));
}

TEST(PartRecord, CountersByNameAndByObjectAreTheSameNumbers) {
    MemoryStoreProvider stores;
    Records rec(stores);
    // counter() and copyTaken() hand out references to the same numbers. Raising OBJECT10COUNT
    // from 0 by name makes heldCount(10) read 1, and setting copy 2 by object number shows under
    // OBJECT10COUNT_2.
    rec.globe1.counter("OBJECT10COUNT")++;
    rec.globe1.copyTaken(10, 2) = 1;
    EXPECT_EQ(rec.globe1.heldCount(10), 1);
    EXPECT_EQ(rec.globe1.counter("OBJECT10COUNT_2"), 1);
    EXPECT_TRUE(rec.globe1.isCounted(25));
    EXPECT_FALSE(rec.globe1.isCounted(21));
    EXPECT_THROW(rec.globe1.counter("OBJECT21COUNT"), std::out_of_range);  // a part-two counter
    EXPECT_THROW(rec.globe2.copyTaken(34, 3), std::out_of_range);          // object 34 has two copies
}

// --- damaged part stores ---

struct PartDamage {
    int part;
    // Must be a stored field of the given part. With any other name writeDamaged() would find
    // nothing to replace and write an intact game.
    const char* field;
    std::optional<Value> stored;  // nullopt: the field is missing
    // Appears in the printed parameter when a case fails; the test's name is built from the part,
    // the field and the index instead.
    const char* what;
};

void PrintTo(const PartDamage& d, std::ostream* os) {
    *os << "part " << d.part << " " << d.field << ": " << d.what;
}

// The store holds a played game with one field damaged; a fresh record loads it.
class PartRecordDamaged : public testing::TestWithParam<PartDamage> {
protected:
    // Writes `played`'s fields into a store of its name, with the damaged field replaced.
    static void writeDamaged(MemoryStoreProvider& stores, const PartRecord& played, const PartDamage& d) {
        // The store must not already hold the damaged field: for a missing one nothing is written,
        // so an older value would stay and be loaded.
        auto& s = stores.open(played.table().storeName);
        for (auto& [field, v] : played.storedFields())
            if (field != d.field) s.set(field, v);
            else if (d.stored) s.set(field, *d.stored);
        s.flush();
    }
};

// Without a flag array, a counter or the arrow table the rest would not describe a game that can
// be finished: nothing is loaded.
bool losesTheGamePart(const std::string& field) {
    // The rfind at position 0 is a prefix test that catches all the counters, such as
    // OBJECT10HITCOUNT. It is case-sensitive, so ObjectTakeArr has to be named separately.
    return field == "CompleteArr" || field == "ObjectTakeArr" || field == "HitProcessArr" ||
           field == "Btn_VisibleArray" || field.rfind("OBJECT", 0) == 0;
}

// The panel rebuilt from the flags of play(): the items held, highest number first.
std::vector<int> rebuiltPanel(int part) {
    std::vector<int> panel = playedPanel(part);
    // Sorting through reverse iterators gives descending order: part one's {9, 25, 2, 10, 5, 22}
    // becomes {25, 22, 10, 9, 5, 2}. The flags tell which items are held but not when they were
    // taken, so the played order can't be recovered.
    std::sort(panel.rbegin(), panel.rend());
    return panel;
}

TEST_P(PartRecordDamaged, TheDamagedFieldIsRepairedOrKeepsItsDefault_TheOthersLoad_OrThePartStartsAfresh) {
    const PartDamage& d = GetParam();
    MemoryStoreProvider playStores, damagedStores;
    Records played(playStores);
    play(recordOf(played, d.part));
    writeDamaged(damagedStores, recordOf(played, d.part), d);

    // Never loaded, so it supplies the default of each field for the comparisons below.
    Records defaults(playStores);
    Records rec(damagedStores);
    PartRecord& loaded = recordOf(rec, d.part);
    const bool afresh = losesTheGamePart(d.field);
    // LOADFUN returns false when it refuses the whole part, and true when it loads the rest around
    // one bad field.
    EXPECT_EQ(loaded.LOADFUN(), !afresh);
    const auto expectPlayed = fieldsOf(recordOf(played, d.part));
    const auto expectDefault = fieldsOf(recordOf(defaults, d.part));
    if (afresh) {
        // Here the intact fields must be dropped as well. Mixing them with a default flag array or
        // counter would give a state that was never played.
        EXPECT_EQ(fieldsOf(loaded), expectDefault);
    } else {
        // Three outcomes for a field: a damaged panel is rebuilt from the flags, another damaged
        // field shows its default, and an intact one shows the played value. With a stored
        // TopCount of 43, for example, TopCount alone falls back.
        for (auto& [field, v] : fieldsOf(loaded))
            if (field == "array" && field == d.field)
                EXPECT_EQ(loaded.array, rebuiltPanel(d.part));
            else
                EXPECT_EQ(v, field == d.field ? expectDefault.at(field) : expectPlayed.at(field)) << field;
    }

    // Whatever was kept is in range for what the game does next, and every item held is in the panel.
    for (int h = 0; h <= loaded.table().hotspots() + 1; ++h) loaded.ZoomCheckFun(h);
    // Panel entries are used as indexes into ObjectTakeArr. The cast turns a negative entry into a
    // huge number, so this one comparison checks both ends of the range.
    for (int k : loaded.array) EXPECT_LT(std::size_t(k), loaded.ObjectTakeArr.size());
    const std::vector<int> held = loaded.heldItems();
    // The order is ignored but repeats are counted, so an item listed twice in the panel fails
    // here, which a plain set would hide. After a refused load both sides are empty.
    EXPECT_EQ(std::multiset<int>(loaded.array.begin(), loaded.array.end()), std::multiset<int>(held.begin(), held.end()));
    // The store was told which field it holds that the game cannot use.
    EXPECT_EQ(damagedStores.open(loaded.table().storeName).refusedFields(), std::vector<std::string>{d.field});
}

TEST_P(PartRecordDamaged, AnAlreadyLoadedFieldKeepsItsLoadedValue) {
    const PartDamage& d = GetParam();
    MemoryStoreProvider stores;
    Records played(stores);
    play(recordOf(played, d.part));
    recordOf(played, d.part).SAVEFUN();

    Records rec(stores);
    PartRecord& loaded = recordOf(rec, d.part);
    EXPECT_TRUE(loaded.LOADFUN());
    // Without clearing, the good value saved above would still be there in the cases where the
    // damaged field is meant to be missing.
    stores.open(loaded.table().storeName).clear();
    writeDamaged(stores, recordOf(played, d.part), d);
    // The result is not checked because it depends on the field. Either way the record must end up
    // with the played values: a refused load leaves what was loaded first, and a partial one reads
    // the same values again.
    loaded.LOADFUN();
    auto expected = fieldsOf(recordOf(played, d.part));
    // The panel is the exception: it does not keep its loaded order but is rebuilt from the flags,
    // highest number first, on a second load too.
    if (std::string(d.field) == "array") expected["array"] = Value(rebuiltPanel(d.part));
    EXPECT_EQ(fieldsOf(loaded), expected);
}

// A stored 1-based array of n entries, all 0 but entry i.
Value flagsWith(int n, int i, Value entry) {
    // The placeholder makes the result n + 1 entries long: flagsWith(34, 3, 2) has the right 35
    // for ObjectTakeArr and just one bad flag. With i = 0 no entry matches, so flagsWith(41, 0, 0)
    // is all zeros and wrong by its length alone, 42 entries instead of part two's 41.
    Value v = Value::array({""});
    for (int k = 1; k <= n; ++k) v.push_back(k == i ? entry : Value(0));
    return v;
}

// Gives the right number of rows, each with its placeholder alone, so a check that counts rows but
// not their values would let it through.
Value zoomRowsWithoutValues(int hotspots) {
    Value v = Value::array({""});
    for (int h = 1; h <= hotspots; ++h) v.push_back(Value::array({""}));
    return v;
}

// Each row breaks one rule and leaves the rest of the game valid, often by a single step: a total
// of 35 for 34 objects, hotspot 43 where part one has 42, or 4 uses of object 10, which has 3
// copies. Object 31 exists, but lies beyond the played total of 30. Both damage tests run over all
// the rows.
const PartDamage kDamages[] = {
    {1, "CompleteArr", std::nullopt, "missing"},
    {1, "CompleteArr", "yes", "a text"},
    {1, "CompleteArr", Value::parse(R"(["", 1, 0])"), "too short"},
    {2, "CompleteArr", flagsWith(41, 0, 0), "one too long"},
    {1, "ObjectTakeArr", flagsWith(34, 3, 2), "a flag of 2"},
    {2, "HitProcessArr", flagsWith(69, 5, 0.5), "a flag of 0.5"},
    {1, "HitProcessArr", flagsWith(78, 5, "1"), "a flag as text"},
    {1, "HitProcessArr", flagsWith(78, 5, -1), "a flag of -1"},
    {1, "array", Value::parse("[3, 0]"), "object 0"},
    {1, "array", Value::parse("[3, 31]"), "beyond the loaded total of 30"},
    {2, "array", Value::parse("[3, 4, 3]"), "a duplicate"},
    {1, "array", Value::parse("[2.5]"), "not a whole number"},
    {1, "array", 3, "not a list"},
    {1, "total", -1, "negative"},
    {1, "total", 3.5, "not whole"},
    {2, "total", 35, "more item clips than objects"},
    {1, "total", "30", "a text"},
    {1, "TopCount", 43, "no such hotspot in part one"},
    {2, "TopCount", 41, "no such hotspot in part two"},
    {1, "TopCount", -1, "negative"},
    {1, "IdNum", -2, "negative"},
    {2, "IdNum", std::numeric_limits<double>::infinity(), "infinite"},
    {2, "CRCT_COUNT", -1, "negative"},
    {1, "OBJECT10COUNT", -1, "negative count"},
    {1, "OBJECT10HITCOUNT", 4, "more uses than copies"},
    {1, "OBJECT10COUNT_2", 2, "a copy flag of 2"},
    {2, "OBJECT34COUNT_2", Value::array(), "a list"},
    {1, "Btn_VisibleArray", Value::parse(R"(["", ["",["",0,0,0,0]], ["",["",0,0,0,0]]])"), "one level"},
    {2, "Btn_VisibleArray", Value::parse(R"(["",
        ["", ["",0,0,0,0], ["",1,0,0,0], ["",0,1,0,0], ["",1,0,0,0], ["",0,1,0,0], ["",0,0,0,0]],
        ["", ["",0,0,0,0], ["",1,0,0,0], ["",0,1,0,0], ["",1,0,0,0], ["",0,1,0,0], ["",0,0,2,0]]])"), "an arrow of 2"},
    {1, "Btn_VisibleArray", Value::parse("[0, 0, 0, 0]"), "flat"},
    {1, "GLOBE_ARR", Value::parse(R"(["", -1, -1, -1, -1, -1, -1])"), "no current level"},
    {2, "GLOBE_ARR", Value::parse(R"(["", 0, -1, 0, -1, -1, -1])"), "two current levels"},
    {1, "GLOBE_ARR", Value::parse(R"(["", 0, 1, -1, -1, -1, -1])"), "a marker of 1"},
    {1, "GLOBE_ARR", Value::parse(R"(["", 0, -1, -1, -1, -1])"), "five levels"},
    {1, "ZoomCheckArr", Value::parse(R"(["", ["", 0]])"), "one row"},
    {2, "ZoomCheckArr", zoomRowsWithoutValues(40), "rows without their values"},
};

// Test names must be unique and may hold only letters, digits and underscores. Several rows share
// a part and a field, so the index is added, as in Part1_CompleteArr_0, and the description with
// its spaces is left out.
INSTANTIATE_TEST_SUITE_P(Values, PartRecordDamaged, testing::ValuesIn(kDamages), [](const auto& info) {
    return "Part" + std::to_string(info.param.part) + "_" + info.param.field + "_" + std::to_string(info.index);
});

}  // namespace
