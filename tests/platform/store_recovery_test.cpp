// The save file when things go wrong: a damaged or foreign file is kept aside and the game starts
// empty; a save cut short by a dying process leaves the previous save whole; a refused write does
// not crash and is tried again; a save of the game's records is one transaction; and a hostile save
// (any kind of bad value or file) never stops the game nor leaves it unfinishable.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <set>

#include "Globe/Records.h"
#include "platform/headless/doubles.h"
#include "display/stored_value.h"
#include "platform/sdl/sqlite_store.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using display::Value;
using platform_test::readBytes;
using platform_test::TempDir;
using platform_test::writeBytes;

class SaveFile : public ::testing::Test {
public:
    std::unique_ptr<sdl::SqliteStoreProvider> openSave() {
        return std::make_unique<sdl::SqliteStoreProvider>(path, [this](const std::string& m) { problems.push_back(m); });
    }
    // The previous save: ten fields of the part store.
    void savePrevious() {
        auto p = openSave();
        for (int i = 0; i < 10; ++i) p->open("part").set("f" + std::to_string(i), previous(i));
        p->open("part").flush();
    }
    static Value previous(int i) { return Value::array({"", i, 1, Value::array({"", 1, 0})}); }
    void expectPrevious(sdl::SqliteStoreProvider& p) {
        EXPECT_EQ(p.open("part").size(), 10u);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(p.open("part").get("f" + std::to_string(i)), previous(i)) << i;
    }
    void sql(const char* statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    TempDir dir;
    std::string path = dir.file("save.db");
    std::vector<std::string> problems;
};

struct Damage {
    const char* what;
    std::function<void(SaveFile&)> make;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedSave : public SaveFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSave, IsMovedAsideWhole_AndTheGameStartsEmpty) {
    GetParam().make(*this);
    const std::string before = readBytes(path);

    auto p = openSave();
    EXPECT_EQ(p->open("part").size(), 0u);
    EXPECT_TRUE(p->onDisk());
    ASSERT_FALSE(p->recoveredFrom().empty());
    EXPECT_EQ(p->recoveredFrom().rfind(path + ".damaged-", 0), 0u) << p->recoveredFrom();
    EXPECT_EQ(readBytes(p->recoveredFrom()), before);  // kept byte for byte
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(p->recoveredFrom()), std::string::npos) << problems[0];

    // The new save works and the next start is clean.
    p->open("part").set("f0", 1);
    p->open("part").flush();
    p.reset();
    problems.clear();
    p = openSave();
    EXPECT_EQ(p->open("part").get("f0"), Value(1));
    EXPECT_TRUE(p->recoveredFrom().empty());
    EXPECT_TRUE(problems.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SaveFile, DamagedSave,
    ::testing::Values(
        Damage{"garbage", [](SaveFile& t) { writeBytes(t.path, std::string("\x01\x7fnot a database at all, just bytes\n", 36) + std::string(5000, '\xee')); }},
        Damage{"text", [](SaveFile& t) { writeBytes(t.path, "SQLite format 3"); }},
        Damage{"foreign_table", [](SaveFile& t) { t.sql("CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"); }},
        Damage{"fields_of_another_shape", [](SaveFile& t) { t.sql("CREATE TABLE fields (key TEXT, data BLOB);"); }},
        Damage{"a_trigger",
               [](SaveFile& t) {
                   t.savePrevious();
                   t.sql("CREATE TRIGGER forget AFTER INSERT ON fields BEGIN DELETE FROM fields; END;");
               }},
        Damage{"a_foreign_index_and_view",
               [](SaveFile& t) {
                   t.savePrevious();
                   t.sql("CREATE INDEX by_value ON fields (value); CREATE VIEW everything AS SELECT * FROM fields;");
               }},
        Damage{"its_table_dropped",
               [](SaveFile& t) {
                   t.savePrevious();
                   t.sql("DROP TABLE fields;");
               }},
        Damage{"a_format_it_cannot_write",
               [](SaveFile& t) {
                   t.savePrevious();
                   std::string bytes = readBytes(t.path);
                   bytes[18] = '\xf9';  // the write version of the file format
                   writeBytes(t.path, bytes);
               }},
        Damage{"cut_short",
               [](SaveFile& t) {
                   {
                       auto p = t.openSave();
                       for (int i = 0; i < 400; ++i) p->open("part").set("f" + std::to_string(i), std::string(300, 'a' + i % 26));
                       p->open("part").flush();
                   }
                   fs::resize_file(t.path, fs::file_size(t.path) / 2);
               }}),
    [](auto& info) { return std::string(info.param.what); });

TEST_F(SaveFile, AnUnreadableFieldIsAbsent_TheRestIsKept_AndACopyOfTheFileIsKept) {
    savePrevious();
    sql("UPDATE fields SET value = '[\"\", 1, ' WHERE field = 'f3'; UPDATE fields SET value = X'FF00FE' WHERE field = 'f4';");
    const std::string before = readBytes(path);

    auto p = openSave();
    EXPECT_EQ(p->open("part").get("f3"), std::nullopt);
    EXPECT_EQ(p->open("part").get("f4"), std::nullopt);
    EXPECT_EQ(p->open("part").get("f5"), previous(5));
    EXPECT_EQ(p->open("part").size(), 8u);
    ASSERT_FALSE(p->recoveredFrom().empty());
    EXPECT_EQ(readBytes(p->recoveredFrom()), before);
    EXPECT_EQ(problems.size(), 1u);

    p.reset();  // the bad fields were dropped: no second copy on the next start
    problems.clear();
    p = openSave();
    EXPECT_EQ(p->open("part").size(), 8u);
    EXPECT_TRUE(p->recoveredFrom().empty());
    EXPECT_TRUE(problems.empty());
}

// A value nested as deep as a stored value may is read back; one level more is dropped after a
// copy of the file is kept.
TEST_F(SaveFile, AValueAtTheNestingLimitIsKept_OneLevelDeeperIsDropped) {
    for (int depth : {display::stored::kMaxDepth, display::stored::kMaxDepth + 1}) {
        SCOPED_TRACE(depth);
        const bool fits = depth <= display::stored::kMaxDepth;
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());  // a save of its own
        problems.clear();
        savePrevious();
        const std::string deep = std::string(depth, '[') + "1" + std::string(depth, ']');
        sql(("UPDATE fields SET value = '" + deep + "' WHERE field = 'f3'").c_str());

        auto p = openSave();
        EXPECT_EQ(p->open("part").get("f3"), fits ? std::optional(Value::parse(deep)) : std::nullopt);
        EXPECT_EQ(p->open("part").get("f4"), previous(4));
        EXPECT_EQ(p->recoveredFrom().empty(), fits);
        EXPECT_EQ(problems.size(), fits ? 0u : 1u);
    }
}

TEST_F(SaveFile, ASaveThatCannotBeOpenedPlaysOnInMemory) {
    writeBytes(dir.file("blocker"), "a file where the save folder should be");
    path = dir.file("blocker/save.db");
    auto p = openSave();
    EXPECT_FALSE(p->onDisk());
    EXPECT_EQ(problems.size(), 1u);
    p->open("part").set("f0", 1);
    p->open("part").flush();
    EXPECT_EQ(p->open("part").get("f0"), Value(1));
    EXPECT_EQ(readBytes(dir.file("blocker")), "a file where the save folder should be");
}

// A child process saves 2000 large fields over the previous save with its file size capped just
// above the file's current size: the first write past the cap lands mid-transaction, after the
// journal is on disk and while the file itself is being rewritten.
enum class CapAction { Kill, Refuse };

int saveOverCap(const std::string& path, CapAction action) {
    pid_t child = fork();
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    int reported = 0;
    sdl::SqliteStoreProvider p(path, [&](const std::string&) { ++reported; });
    auto& part = p.open("part");
    for (int i = 0; i < 2000; ++i) part.set("f" + std::to_string(i), Value::array({"", std::string(2000, 'z'), i}));
    struct stat st {};
    stat(path.c_str(), &st);
    rlimit cap{};
    getrlimit(RLIMIT_FSIZE, &cap);
    rlim_t uncapped = cap.rlim_cur;
    cap.rlim_cur = rlim_t(st.st_size) + 16 * 1024;
    // Killed: SIGXFSZ's default action ends the process inside write(). Refused: write() fails
    // with EFBIG, as it does with ENOSPC on a full disk.
    if (action == CapAction::Refuse) signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &cap);
    part.flush();
    if (action == CapAction::Kill) _exit(10);  // should not get here
    if (reported != 1) _exit(11);
    if (part.get("f1999") != Value::array({"", std::string(2000, 'z'), 1999})) _exit(12);  // still staged
    cap.rlim_cur = uncapped;  // space again: the next save writes what is staged
    setrlimit(RLIMIT_FSIZE, &cap);
    part.flush();
    _exit(reported == 1 ? 0 : 13);
}

TEST_F(SaveFile, AProcessKilledMidSaveLeavesThePreviousSaveWhole) {
    savePrevious();
    int status = saveOverCap(path, CapAction::Kill);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "child status " << status;
    EXPECT_TRUE(fs::exists(path + "-journal"));  // it died inside the transaction

    auto p = openSave();
    expectPrevious(*p);
    EXPECT_EQ(p->open("part").get("f100"), std::nullopt);
    EXPECT_TRUE(p->recoveredFrom().empty());
    EXPECT_TRUE(problems.empty());
}

TEST_F(SaveFile, ARefusedWriteIsReported_KeepsTheFieldsStaged_AndTheNextSaveWritesThem) {
    savePrevious();
    int status = saveOverCap(path, CapAction::Refuse);
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0) << "10: not refused, 11: not reported once, 12: staged fields lost, 13: retry failed";

    auto p = openSave();
    EXPECT_EQ(p->open("part").size(), 2000u);
    EXPECT_EQ(p->open("part").get("f1999"), Value::array({"", std::string(2000, 'z'), 1999}));
}

// --- the game's records over the save file ---

// Level 1 part-way: objects 1, 3, 4, 5, 13 and 14 taken, item 1 used (event 1).
const std::vector<int> kPanel = {14, 13, 5, 4, 3};

void playLevelOne(game::Records& r) {
    r.com.score = 700;
    r.com.timeCnt = 300;
    for (int k : {1, 3, 4, 5, 13, 14}) r.globe1.ObjectTakeArr[std::size_t(k)] = 1;
    r.globe1.HitProcessArr[1] = 1;
    r.globe1.array = kPanel;
}

// Then on into part two, level 2 of the part (overall 8): objects 2 and 7 taken, event 1 done.
const std::vector<int> kPanelTwo = {7, 2};

void playIntoPartTwo(game::Records& r) {
    r.com.Parts_Completed = 2;
    r.com.score = 900;
    for (int k : kPanelTwo) r.globe2.ObjectTakeArr[std::size_t(k)] = 1;
    r.globe2.HitProcessArr[1] = 1;
    r.globe2.array = r.globe2.heldItems();
    r.globe2.GLOBE_ARR = {0, -1, 0, -1, -1, -1, -1};
}

// What the play page does; true when it offers to continue a saved game.
bool loadAsThePlayPageDoes(game::Records& r) { return r.loadSaved(); }

// The file's change counter (bytes 24..27 of its header): one more for every transaction.
unsigned changeCounter(const std::string& path) {
    std::string b = readBytes(path);
    return b.size() < 28 ? 0 : (unsigned(uint8_t(b[24])) << 24) | (unsigned(uint8_t(b[25])) << 16) |
                                   (unsigned(uint8_t(b[26])) << 8) | unsigned(uint8_t(b[27]));
}

TEST_F(SaveFile, ASaveOfBothRecordsIsOneTransaction) {
    auto p = openSave();
    game::Records r(*p);
    playLevelOne(r);
    r.save();
    const unsigned before = changeCounter(path);
    r.com.score += 7;
    r.globe1.HitProcessArr[2] = 1;
    r.save();
    EXPECT_EQ(changeCounter(path), before + 1);

    p.reset();
    p = openSave();
    EXPECT_EQ(p->open(game::kSessionStoreName).get("score"), Value(707));
    EXPECT_EQ(p->open(game::globe1Table().storeName).get("HitProcessArr")->at(2), Value(1));
}

struct Hostile {
    enum Outcome {
        Repaired,    // the field is refused or rebuilt, a copy of the file is kept, the rest loads
        PartAfresh,  // a field the part cannot do without: a copy is kept, the part starts afresh
        FileAside,   // the file is not a save of ours: it is moved aside and the game starts afresh
        LeftAlone,   // the save cannot be reached: play goes on in memory, the path is untouched
        Clean,       // nothing the game minds
        NewerAside,  // a newer game's save: moved aside untouched, the game starts afresh
    };
    const char* what;
    std::function<void(SaveFile&)> make;  // applied to the saved game of playLevelOne (and playIntoPartTwo)
    Outcome outcome;
    const char* field = "";  // the field the problem names
    bool partTwo = false;    // the saved game is in part two
};

std::function<void(SaveFile&)> storedText(const char* field, std::string sqlValue) {
    return [=](SaveFile& t) {
        t.sql(("UPDATE fields SET value = " + sqlValue + " WHERE field = '" + field + "'").c_str());
    };
}

std::string quoted(const std::string& json) { return "'" + json + "'"; }

std::string flagsText(int n, const std::string& first) {
    std::string text = "[\"\"," + first;
    for (int i = 2; i <= n; ++i) text += ",0";
    return text + "]";
}

class HostileSave : public SaveFile, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileSave, TheGameStarts_KeepsTheBadFileAside_LosesNothingItCouldKeep_AndTheLevelCanBeFinished) {
    const Hostile& c = GetParam();
    {
        auto p = openSave();
        game::Records played(*p);
        playLevelOne(played);
        played.save();
        if (c.partTwo) {
            playIntoPartTwo(played);
            played.save();
        }
    }
    c.make(*this);
    const bool isFile = fs::is_regular_file(fs::symlink_status(path));
    const std::string before = fs::is_directory(path) ? "" : readBytes(path);  // through a link, what it points to

    auto p = openSave();
    game::Records r(*p);
    const bool keepsTheGame = c.outcome == Hostile::Repaired || c.outcome == Hostile::Clean;
    const bool keepsTheSession = keepsTheGame || c.outcome == Hostile::PartAfresh;
    EXPECT_EQ(loadAsThePlayPageDoes(r), keepsTheSession);

    // Every problem names the file, and the field when there is one; a kept copy is the file as it was.
    for (const std::string& m : problems) EXPECT_NE(m.find(path), std::string::npos) << m;
    if (c.outcome == Hostile::Clean) {
        EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
        EXPECT_GE(problems.size(), 1u);
        EXPECT_LE(problems.size(), 2u);
    }
    if (*c.field) {
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems[0].find(c.field), std::string::npos) << problems[0];
    }
    if (c.outcome != Hostile::LeftAlone && c.outcome != Hostile::Clean) {
        ASSERT_FALSE(p->recoveredFrom().empty());
        EXPECT_EQ(readBytes(p->recoveredFrom()), before);
        if (c.outcome == Hostile::NewerAside) {
            EXPECT_NE(p->recoveredFrom().find(".newer-"), std::string::npos);
        }
    } else {
        EXPECT_TRUE(p->recoveredFrom().empty());
    }

    // What could be kept is kept: the game part, the score, the record of the part in play.
    headless::MemoryStoreProvider scratch;
    game::Records fresh(scratch);
    const bool two = c.partTwo && keepsTheSession;
    EXPECT_EQ(r.com.Parts_Completed, two ? 2 : 1);
    game::PartRecord& record = two ? r.globe2 : r.globe1;
    std::vector<int> taken(35, 0);
    for (int k : two ? kPanelTwo : std::vector<int>{1, 3, 4, 5, 13, 14}) taken[std::size_t(k)] = 1;
    const int score = c.partTwo ? 900 : 700;
    EXPECT_EQ(r.com.score, keepsTheSession && std::string(c.field) != "score" ? score : 0);
    EXPECT_EQ(record.ObjectTakeArr, keepsTheGame ? taken : fresh.globe1.ObjectTakeArr);

    // The level can be finished: every object taken and not used up is in the panel, once.
    const std::vector<int> held = record.heldItems();
    EXPECT_EQ(std::multiset<int>(record.array.begin(), record.array.end()), std::multiset<int>(held.begin(), held.end()));
    if (keepsTheGame) {
        const std::vector<int>& panel = two ? kPanelTwo : kPanel;
        EXPECT_EQ(std::set<int>(held.begin(), held.end()), std::set<int>(panel.begin(), panel.end()));
    }

    if (c.outcome == Hostile::LeftAlone) {
        EXPECT_FALSE(isFile && readBytes(path) != before);
        return;
    }
    // The next save writes a good file, and the next start is clean and finds the same game.
    if (!keepsTheSession) r.com.timeCnt = 480;  // a new game, as the play page starts it
    r.save();
    if (c.outcome == Hostile::NewerAside) {
        EXPECT_EQ(readBytes(p->recoveredFrom()), before) << "never written over";
    }
    const std::vector<int> panel = record.array;
    p.reset();
    problems.clear();
    p = openSave();
    game::Records again(*p);
    EXPECT_TRUE(loadAsThePlayPageDoes(again));
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(again.inUse().array, panel);
    EXPECT_EQ(again.com.score, r.com.score);
    EXPECT_EQ(again.com.Parts_Completed, r.com.Parts_Completed);
}

std::function<void(SaveFile&)> sessionText(const char* field, std::string sqlValue) {
    return [=](SaveFile& t) {
        t.sql(("UPDATE fields SET value = " + sqlValue + " WHERE store = 'tarrowglobe77' AND field = '" + field + "'").c_str());
    };
}

std::function<void(SaveFile&)> statement(std::string sql) {
    return [=](SaveFile& t) { t.sql(sql.c_str()); };
}

INSTANTIATE_TEST_SUITE_P(
    SaveFile, HostileSave,
    ::testing::Values(
        Hostile{"panel_a_text", storedText("array", quoted("\"abc\"")), Hostile::Repaired, "array"},
        Hostile{"total_0", storedText("total", "'0'"), Hostile::Repaired, "total"},
        Hostile{"panel_with_a_duplicate", storedText("array", quoted("[14,14,13,5,4,3]")), Hostile::Repaired, "array"},
        Hostile{"panel_missing_an_item", storedText("array", quoted("[14,13,5,4]")), Hostile::Repaired, "array"},
        Hostile{"panel_with_a_used_item", storedText("array", quoted("[14,13,5,4,3,1]")), Hostile::Repaired, "array"},
        Hostile{"panel_huge", storedText("array", quoted("[\"" + std::string(2 << 20, 'a') + "\"]")), Hostile::Repaired,
                "array"},
        Hostile{"panel_deep", storedText("array", quoted(std::string(150000, '[') + std::string(150000, ']'))),
                Hostile::Repaired, "array"},
        Hostile{"panel_invalid_utf8", storedText("array", "CAST(X'5B22FF225D' AS TEXT)"), Hostile::Repaired, "array"},
        Hostile{"panel_with_a_nul_inside", storedText("array", "CAST(X'5B31342C0031335D' AS TEXT)"), Hostile::Repaired,
                "array"},
        Hostile{"panel_row_missing", [](SaveFile& t) { t.sql("DELETE FROM fields WHERE field = 'array'"); },
                Hostile::Repaired, "array"},
        Hostile{"score_near_the_largest_int", storedText("score", std::to_string(INT_MAX - 3)), Hostile::Repaired,
                "score"},
        Hostile{"flags_too_short", storedText("ObjectTakeArr", quoted("[\"\",1]")), Hostile::PartAfresh,
                "ObjectTakeArr"},
        Hostile{"flag_out_of_range", storedText("HitProcessArr", quoted(flagsText(78, "2"))), Hostile::PartAfresh,
                "HitProcessArr"},
        Hostile{"flags_of_the_wrong_type", storedText("CompleteArr", quoted("\"yes\"")), Hostile::PartAfresh,
                "CompleteArr"},
        Hostile{"an_extra_row",
                [](SaveFile& t) { t.sql("INSERT INTO fields VALUES ('aqhvmkozmysb6yksav', 'LATER', '[1]')"); },
                Hostile::Clean},
        Hostile{"table_dropped", [](SaveFile& t) { t.sql("DROP TABLE fields"); }, Hostile::FileAside},
        Hostile{"truncated", [](SaveFile& t) { fs::resize_file(t.path, 1000); }, Hostile::FileAside},
        Hostile{"a_trigger_that_deletes_every_save",
                [](SaveFile& t) { t.sql("CREATE TRIGGER forget AFTER INSERT ON fields BEGIN DELETE FROM fields; END"); },
                Hostile::FileAside},
        Hostile{"a_folder_where_the_file_should_be",
                [](SaveFile& t) {
                    fs::remove(t.path);
                    fs::create_directory(t.path);
                },
                Hostile::LeftAlone},
        Hostile{"a_link_to_something_else",
                [](SaveFile& t) {
                    writeBytes(t.dir.file("notes.txt"), "someone's notes, not a save");
                    fs::remove(t.path);
                    fs::create_symlink(t.dir.file("notes.txt"), t.path);
                },
                Hostile::FileAside},
        Hostile{"a_link_to_a_missing_file",
                [](SaveFile& t) {
                    fs::remove(t.path);
                    fs::create_symlink(t.dir.file("gone/save.db"), t.path);
                },
                Hostile::FileAside},
        // A session whose part record is gone: that part starts afresh, the session is kept.
        Hostile{"part_record_missing", statement("DELETE FROM fields WHERE store = 'aqhvmkozmysb6yksav'"),
                Hostile::PartAfresh, "(the record)"},
        Hostile{"every_value_of_the_part_unreadable",
                statement("UPDATE fields SET value = '[' WHERE store = 'aqhvmkozmysb6yksav'"), Hostile::PartAfresh},
        Hostile{"part_two_record_missing", statement("DELETE FROM fields WHERE store = 'xpahdkgrbfjym566'"),
                Hostile::PartAfresh, "(the record)", true},
        // The game part unusable: taken from the records saved.
        Hostile{"part_a_text", sessionText("Parts_Completed", quoted("\"two\"")), Hostile::Repaired, "Parts_Completed", true},
        Hostile{"part_0", sessionText("Parts_Completed", "'0'"), Hostile::Repaired, "Parts_Completed", true},
        Hostile{"part_3", sessionText("Parts_Completed", "'3'"), Hostile::Repaired, "Parts_Completed", true},
        Hostile{"part_a_billion", sessionText("Parts_Completed", "'1000000000'"), Hostile::Repaired, "Parts_Completed",
                true},
        Hostile{"part_missing",
                statement("DELETE FROM fields WHERE store = 'tarrowglobe77' AND field = 'Parts_Completed'"),
                Hostile::Repaired, "Parts_Completed", true},
        Hostile{"part_missing_in_part_one",
                statement("DELETE FROM fields WHERE store = 'tarrowglobe77' AND field = 'Parts_Completed'"),
                Hostile::Repaired, "Parts_Completed"},
        Hostile{"part_two_panel_a_text", storedText("array", quoted("\"abc\"")), Hostile::Repaired, "array", true},
        // A table of fields without its key (each save would add rows): rebuilt with it, the
        // last row of a field winning.
        Hostile{"fields_without_their_key",
                statement("CREATE TABLE keyless (store TEXT, field TEXT, value TEXT);"
                          "INSERT INTO keyless VALUES ('tarrowglobe77', 'score', '5');"
                          "INSERT INTO keyless SELECT store, field, value FROM fields;"
                          "DROP TABLE fields; ALTER TABLE keyless RENAME TO fields;"),
                Hostile::Repaired, "key", true},
        // The format row.
        Hostile{"made_by_a_newer_version", statement("UPDATE fields SET value = '7' WHERE store = 'twelvedoors'"),
                Hostile::NewerAside, "newer version", true},
        Hostile{"format_a_text", statement("UPDATE fields SET value = '\"new\"' WHERE store = 'twelvedoors'"),
                Hostile::Repaired, "format"},
        Hostile{"no_format_row_as_before_it_existed", statement("DELETE FROM fields WHERE store = 'twelvedoors'"),
                Hostile::Clean}),
    [](auto& info) { return std::string(info.param.what); });

TEST_F(SaveFile, ALinkMovedAsideLeavesWhatItPointsToAlone) {
    writeBytes(dir.file("notes.txt"), "someone's notes, not a save");
    fs::create_symlink(dir.file("notes.txt"), path);
    auto p = openSave();
    EXPECT_EQ(readBytes(dir.file("notes.txt")), "someone's notes, not a save");
    EXPECT_TRUE(fs::is_symlink(p->recoveredFrom()));
}

// Nothing in the save folder is written through a link: a save.db that links to a missing file
// makes no file there, and a link (or a folder) at the journal's name, which would make every save
// fail, is moved aside, at the start or when it appears later.
TEST_F(SaveFile, NothingIsWrittenThroughALink) {
    fs::create_directory(dir.file("elsewhere"));
    fs::create_symlink(dir.file("elsewhere/made.db"), path);
    {
        auto p = openSave();
        EXPECT_TRUE(fs::is_symlink(p->recoveredFrom()));
        p->open("part").set("f0", 1);
        p->open("part").flush();
        EXPECT_TRUE(p->saving());
    }
    EXPECT_TRUE(fs::is_empty(dir.file("elsewhere")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));

    for (const char* inTheWay : {"link at the start", "folder at the start", "link later"}) {
        SCOPED_TRACE(inTheWay);
        const std::string journal = path + "-journal";
        writeBytes(dir.file("notes.txt"), "someone's notes");
        auto block = [&] {
            if (std::string(inTheWay).find("folder") == 0) fs::create_directory(journal);
            else fs::create_symlink(dir.file("notes.txt"), journal);
        };
        problems.clear();
        if (std::string(inTheWay).find("later") == std::string::npos) block();
        auto p = openSave();
        if (std::string(inTheWay).find("later") != std::string::npos) block();
        p->open("part").set("f1", inTheWay);
        p->open("part").flush();
        EXPECT_TRUE(p->saving());
        EXPECT_EQ(readBytes(dir.file("notes.txt")), "someone's notes");
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.back().find("in the way"), std::string::npos) << problems.back();
        p.reset();
        EXPECT_EQ(openSave()->open("part").get("f1"), Value(inTheWay));
    }
}

// When the save cannot be written, the store says so (the game page tells the player).
TEST_F(SaveFile, ASaveThatIsNotKeptIsSaidToBeSo) {
    fs::create_directory(path);
    auto p = openSave();
    EXPECT_FALSE(p->saving());
}

}  // namespace
