// One save of a full part state record: every field of the part-one record staged in its store
// and flushed in one transaction to a real SQLite file (rollback journal, synchronous=FULL), as
// the game saves when the player goes home or the app is sent to the background.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/sdl/sqlite_store.h"
#include "platform/headless/temp_dir.h"

namespace {

using display::Value;

// Element 0 of every flag array is an empty text; then `n` flags.
Value flags(int n, int everyNth = 0) {
    Value a = Value::array({""});
    for (int i = 1; i <= n; ++i) a.push_back(everyNth && i % everyNth == 0 ? 1 : 0);
    return a;
}

// The part-one record midway through the part, fields in the order the game saves them.
std::vector<std::pair<std::string, Value>> partOneRecord() {
    Value inventory = Value::array();
    for (int k = 1; k <= 20; ++k) inventory.push_back((k * 7) % 34 + 1);

    Value arrows = Value::array({""});
    for (int part = 0; part < 2; ++part) {
        Value levels = Value::array({""});
        for (int level = 0; level < 6; ++level) levels.push_back(Value::array({"", 0, level % 2, 0, 0}));
        arrows.push_back(levels);
    }

    Value zoomChecks = Value::array({""});
    for (int row = 1; row <= 42; ++row) {
        Value r = Value::array({""});
        for (int c = 0; c < 1 + row % 4; ++c) r.push_back(0);
        zoomChecks.push_back(r);
    }

    std::vector<std::pair<std::string, Value>> rec = {
        {"CompleteArr", flags(42, 3)}, {"ObjectTakeArr", flags(34, 2)}, {"HitProcessArr", flags(78, 4)},
        {"array", inventory},          {"total", 34},                   {"TopCount", 0},
        {"IdNum", 5},
    };
    for (const char* counter :
         {"OBJECT10COUNT", "OBJECT10HITCOUNT", "OBJECT10COUNT_1", "OBJECT10COUNT_2", "OBJECT10COUNT_3", "OBJECT22COUNT",
          "OBJECT22HITCOUNT", "OBJECT22COUNT_1", "OBJECT22COUNT_2", "OBJECT25COUNT", "OBJECT25HITCOUNT",
          "OBJECT25COUNT_1", "OBJECT25COUNT_2"})
        rec.emplace_back(counter, 1);
    rec.emplace_back("Btn_VisibleArray", arrows);
    rec.emplace_back("GLOBE_ARR", Value::array({"", 0, -1, -1, -1, -1, -1}));
    rec.emplace_back("ZoomCheckArr", zoomChecks);
    return rec;
}

void SavePartRecord(benchmark::State& state) {
    headless::TempDir dir("td-bench");
    sdl::SqliteStoreProvider stores(dir.file("save.db"));
    if (!stores.onDisk()) {
        state.SkipWithError("the save file could not be opened");
        return;
    }
    display::Store& store = stores.open("aqhvmkozmysb6yksav");
    auto record = partOneRecord();
    std::size_t bytes = 0;
    for (auto& [field, value] : record) bytes += value.dump().size();

    for (auto _ : state) {
        for (auto& [field, value] : record) store.set(field, value);
        store.flush();
    }
    state.counters["fields"] = double(record.size());
    state.counters["json_bytes"] = double(bytes);
}
BENCHMARK(SavePartRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The floor of a save: the same rows (store, field, JSON text) written straight through SQLite in
// one transaction, with the journal settings of the game's save file, to a file of the same table.
void SqliteWriteFloor(benchmark::State& state) {
    headless::TempDir dir("td-bench");
    sqlite3* db = nullptr;
    if (sqlite3_open(dir.file("floor.db").c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return state.SkipWithError("cannot open a database");
    }
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                 "CREATE TABLE fields (store TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,"
                 " PRIMARY KEY (store, field))",
                 nullptr, nullptr, nullptr);
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto& [field, value] : partOneRecord()) rows.emplace_back(field, value.dump());
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO fields (store, field, value) VALUES (?, ?, ?)", -1, &put, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (auto& [field, text] : rows) {
            sqlite3_bind_text(put, 1, "aqhvmkozmysb6yksav", -1, SQLITE_STATIC);
            sqlite3_bind_text(put, 2, field.c_str(), int(field.size()), SQLITE_STATIC);
            sqlite3_bind_text(put, 3, text.c_str(), int(text.size()), SQLITE_STATIC);
            sqlite3_step(put);
            sqlite3_reset(put);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("the commit failed");
            break;
        }
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
}
BENCHMARK(SqliteWriteFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
