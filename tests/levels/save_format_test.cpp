// The next version of the game must not wipe saves: a save made by today's game is brought
// forward by a later version whose tables grew (a hotspot and an event more in part one), and
// level 1 is finished from it.
#include <fstream>
#include <iterator>

#include <sqlite3.h>

#include "Globe/StoredValues.h"
#include "tests/shell/game_session.h"

namespace {

// Today's part-one tables with hotspot 43 (closed until event 79, a new event) at the end.
const game::PartTable& grownPartOne() {
    static const game::PartTable table = [] {
        game::PartTable t = game::globe1Table();
        t.events += 1;
        t.rules.push_back({43, 0, true, {game::Event(t.events)}});
        return t;
    }();
    return table;
}

const game::SaveFormat& grownFormat() {
    static const game::SaveFormat format{
        2, &grownPartOne(), &game::globe2Table(), {{1, {game::PartGrowth{1, 1, 1, 0, 0, {}}}}}};
    return format;
}

class LaterVersion : public shelltest::GameSession {
protected:
    display::GameFactory factory() override {
        if (!grown) return GameSession::factory();
        return [](display::Stage& stage, const display::Services& services) -> std::unique_ptr<display::HostedGame> {
            return std::make_unique<game::Game>(stage, services, grownFormat());
        };
    }
    // The play script's commands from `first` (0-based) up to, not including, `end`.
    void playLines(const std::vector<headless::Command>& commands, std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) ASSERT_EQ(session->run(commands[i]), "") << commands[i].source;
    }
    std::string stored(const char* store, const char* field) {
        sqlite3* db = nullptr;
        std::string value;
        sqlite3_open((dir + "/save.db").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM fields WHERE store = ? AND field = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, store, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, field, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }
    bool grown = false;
};

TEST_F(LaterVersion, BringsTodaysSaveForwardAndLevelOneIsFinishedFromIt) {
    std::ifstream in(std::string(TD_TEST_DIR) + "/play/level1.play");
    std::vector<headless::ParseError> errors;
    auto commands = headless::parseScript(std::string(std::istreambuf_iterator<char>(in), {}), errors);
    ASSERT_TRUE(errors.empty());
    std::size_t home = 0;
    while (home < commands.size() && commands[home].source != "tap HOMEBTN") ++home;
    ASSERT_LT(home, commands.size());

    // Today's game, to the home button half-way through level 1.
    boot();
    playLines(commands, 0, home + 1);
    EXPECT_EQ(stored(game::kFormatStoreName, game::kFormatField), "1");
    const std::string taken = stored(game::globe1Table().storeName.c_str(), "ObjectTakeArr");
    session.reset();

    // The later version continues it: nothing of it is lost, the new entries have their defaults.
    grown = true;
    boot();
    play({"wait 3100", "expect play_btn frame 2"});
    game::PartRecord& record = game().records.globe1;
    EXPECT_EQ(game().records.savedFormat(), 1);
    ASSERT_EQ(record.CompleteArr.size(), 44u);
    EXPECT_EQ(record.CompleteArr[43], 1);
    EXPECT_EQ(record.HitProcessArr.size(), 80u);
    EXPECT_EQ(record.HitProcessArr[79], 0);
    EXPECT_EQ(game::stored::oneBased(record.ObjectTakeArr).dump(), taken);
    EXPECT_EQ(record.ZoomCheckArr[43], (std::vector<int>{0, 0}));
    playLines(commands, home + 1, commands.size());  // to the way out, with a restart on the way
    EXPECT_EQ(stored(game::kFormatStoreName, game::kFormatField), "2");
    EXPECT_EQ(game().records.savedFormat(), 2);
}

}  // namespace
