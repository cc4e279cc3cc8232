// --reset moves the save aside and never loses it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/save_reset.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform_test::readBytes;
using platform_test::writeBytes;

TEST(SaveReset, TheSaveAndItsJournalMoveAsideByteForByte) {
    platform_test::TempDir dir;
    writeBytes(dir.path() + "/save.db", "the save");
    writeBytes(dir.path() + "/save.db-journal", "its journal");
    sdl::ResetResult first = sdl::moveSaveAside(dir.path());
    ASSERT_TRUE(first.moved) << first.problem;
    EXPECT_FALSE(fs::exists(dir.path() + "/save.db"));
    EXPECT_FALSE(fs::exists(dir.path() + "/save.db-journal"));
    EXPECT_EQ(readBytes(first.movedTo), "the save");
    // SQLite looks for a rollback journal under the database's name plus "-journal", so both must
    // move to matching names or an unfinished transaction could no longer be rolled back.
    EXPECT_EQ(readBytes(first.movedTo + "-journal"), "its journal");

    // A second reset in the same second keeps the first one's file.
    writeBytes(dir.path() + "/save.db", "the next save");
    // There is no journal this time, and its absence must not count as a problem. If the clock
    // ticks between the two calls, the checks below still hold.
    sdl::ResetResult second = sdl::moveSaveAside(dir.path());
    ASSERT_TRUE(second.moved) << second.problem;
    EXPECT_NE(second.movedTo, first.movedTo);
    EXPECT_EQ(readBytes(first.movedTo), "the save");
    EXPECT_EQ(readBytes(second.movedTo), "the next save");
}

// With moved false, an empty problem is what tells a missing save from a failed move.
TEST(SaveReset, NoSaveIsNothingToDo) {
    platform_test::TempDir dir;
    sdl::ResetResult r = sdl::moveSaveAside(dir.path());
    EXPECT_FALSE(r.moved);
    EXPECT_TRUE(r.problem.empty());
}

}  // namespace
