// The save file when things go wrong: a damaged or foreign file is kept aside and the game starts
// empty; a save cut short by a dying process leaves the previous save whole; a refused write does
// not crash and is tried again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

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

}  // namespace
