#include "platform/sdl/sqlite_store.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace sdl {

namespace fs = std::filesystem;
using display::Value;

namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int i, const std::string& text) { sqlite3_bind_text(stmt_, i, text.data(), int(text.size()), SQLITE_TRANSIENT); }
    std::string text(int col) const {
        auto p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p), std::size_t(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Values go to disk as JSON text. Invalid UTF-8 in a text cannot be stored as JSON; it is replaced
// rather than thrown, so a bad text never stops a save.
std::string toText(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// "<path>.damaged-<time>", with a counter when that name is taken (two recoveries in one second).
std::string asideName(const std::string& path) {
    std::string base = path + ".damaged-" + timestamp();
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-journal", ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

const char* const kSidecars[] = {"-journal", "-wal", "-shm"};

}  // namespace

void SqliteStoreProvider::printToStderr(const std::string& problem) { std::cerr << "twelvedoors: " << problem << '\n'; }

SqliteStoreProvider::SqliteStoreProvider(std::string path, ProblemSink sink) : path_(std::move(path)), sink_(std::move(sink)) {
    std::string why;
    Shape shape = openFile(why) ? inspect(why) : Shape::Unusable;
    if (shape == Shape::Damaged) {
        keepDamagedFile(true, why);
        shape = Shape::Unusable;
        if (!recoveredFrom_.empty() && openFile(why) && inspect(why) == Shape::Empty) shape = Shape::Empty;
    }
    if (shape == Shape::Empty) {
        createSchema();
        shape = exec(db_, "SELECT 1 FROM fields LIMIT 1") ? Shape::Ours : Shape::Unusable;
        if (shape == Shape::Unusable) why = sqlite3_errmsg(db_);
    }
    if (shape == Shape::Ours) {
        loadRows();
        onDisk_ = true;
        return;
    }
    // Nothing on disk can be used (no permission, locked by another copy of the game, a full disk):
    // play on with stores in memory, and say that progress will not be kept.
    report("cannot use the save file " + path_ + " (" + why + "); progress will not be kept this time");
    closeDb();
    if (sqlite3_open(":memory:", &db_) == SQLITE_OK) {
        createSchema();
    } else {
        closeDb();
    }
}

SqliteStoreProvider::~SqliteStoreProvider() {
    stores_.clear();
    closeDb();
}

void SqliteStoreProvider::closeDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteStoreProvider::report(const std::string& problem) const {
    if (sink_) sink_(problem);
}

bool SqliteStoreProvider::openFile(std::string& why) {
    closeDb();
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeDb();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

// Is the open file our save, an empty database, something to keep aside (damaged or foreign), or
// out of reach for now (locked, no permission, an I/O error), which leaves the file alone?
SqliteStoreProvider::Shape SqliteStoreProvider::inspect(std::string& why) {
    {
        // Reading the first page also rolls back a save that was cut short (a hot journal).
        Statement check(db_, "PRAGMA quick_check");
        int rc = check.ok() ? sqlite3_step(check.get()) : check.prepareCode();
        if (rc != SQLITE_ROW) {
            why = sqlite3_errmsg(db_);
            return isDamage(rc) ? Shape::Damaged : Shape::Unusable;
        }
        std::string verdict = check.text(0);
        if (verdict != "ok") {
            why = "damaged pages: " + verdict;
            return Shape::Damaged;
        }
    }
    std::vector<std::string> tables;
    {
        Statement list(db_, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name");
        int rc = SQLITE_ERROR;
        while (list.ok() && (rc = sqlite3_step(list.get())) == SQLITE_ROW) tables.push_back(list.text(0));
        if (!list.ok() || rc != SQLITE_DONE) {
            why = sqlite3_errmsg(db_);
            return isDamage(list.ok() ? rc : list.prepareCode()) ? Shape::Damaged : Shape::Unusable;
        }
    }
    if (tables.empty()) return Shape::Empty;
    if (tables == std::vector<std::string>{"fields"}) {
        std::vector<std::string> columns;
        Statement info(db_, "PRAGMA table_info(fields)");
        while (info.ok() && sqlite3_step(info.get()) == SQLITE_ROW) columns.push_back(info.text(1));
        if (columns == std::vector<std::string>{"store", "field", "value"}) {
            exec(db_, "PRAGMA journal_mode=DELETE");
            exec(db_, "PRAGMA synchronous=FULL");
            return Shape::Ours;
        }
        why = "the table of fields has other columns";
        return Shape::Damaged;
    }
    why = "it holds tables the game does not know";
    for (auto& t : tables) why += (&t == &tables.front() ? ": " : ", ") + t;
    return Shape::Damaged;
}

void SqliteStoreProvider::createSchema() {
    // A rollback journal rather than WAL keeps the save one file at rest; with synchronous=FULL the
    // journal reaches the disk before the file is touched, so a cut-short save is rolled back.
    exec(db_, "PRAGMA journal_mode=DELETE");
    exec(db_, "PRAGMA synchronous=FULL");
    exec(db_,
         "CREATE TABLE IF NOT EXISTS fields ("
         " store TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,"
         " PRIMARY KEY (store, field))");
    exec(db_, "PRAGMA user_version=1");
}

void SqliteStoreProvider::loadRows() {
    std::vector<std::pair<std::string, std::string>> unreadable;
    {
        Statement rows(db_, "SELECT store, field, value FROM fields");
        while (rows.ok() && sqlite3_step(rows.get()) == SQLITE_ROW) {
            std::string store = rows.text(0), field = rows.text(1);
            Value v = rows.isNull(2) ? Value(Value::value_t::discarded) : Value::parse(rows.text(2), nullptr, false);
            if (v.is_discarded()) {
                unreadable.emplace_back(store, field);
            } else {
                loaded_[store][field] = std::move(v);
            }
        }
    }
    if (unreadable.empty()) return;
    // The rest of the save is good: keep playing with it, keep the whole file as it was for
    // whoever wants to look, and drop the unreadable fields so the next start is clean.
    std::string which;
    for (auto& [s, f] : unreadable) which += (which.empty() ? "" : ", ") + s + "." + f;
    keepDamagedFile(false, std::to_string(unreadable.size()) + " field(s) are not readable: " + which);
    if (recoveredFrom_.empty()) return;
    exec(db_, "BEGIN IMMEDIATE");
    Statement drop(db_, "DELETE FROM fields WHERE store = ? AND field = ?");
    for (auto& [s, f] : unreadable) {
        drop.bind(1, s);
        drop.bind(2, f);
        sqlite3_step(drop.get());
        sqlite3_reset(drop.get());
    }
    if (!exec(db_, "COMMIT")) exec(db_, "ROLLBACK");
}

// Moves the file (and any journal beside it) aside, or copies it when the live file stays in use.
void SqliteStoreProvider::keepDamagedFile(bool move, const std::string& why) {
    std::string aside = asideName(path_);
    std::error_code ec;
    if (move) {
        closeDb();
        fs::rename(path_, aside, ec);
        if (!ec) {
            for (const char* s : kSidecars) {
                std::error_code ignored;
                if (fs::exists(path_ + s, ignored)) fs::rename(path_ + s, aside + s, ignored);
            }
        }
    } else {
        fs::copy_file(path_, aside, ec);
    }
    if (ec) {
        report("the save file " + path_ + " could not be read (" + why + ") and could not be kept aside as " + aside +
               " (" + ec.message() + ")");
        return;
    }
    recoveredFrom_ = aside;
    report("the save file " + path_ + " could not be read (" + why + "); " + (move ? "moved it to " : "kept a copy as ") +
           aside + (move ? " and started a new save" : " and went on without those fields"));
}

display::Store& SqliteStoreProvider::open(const std::string& name) {
    auto it = stores_.find(name);
    if (it == stores_.end()) {
        auto saved = loaded_.extract(name);
        auto store = std::make_unique<SqliteStore>(*this, name, saved ? std::move(saved.mapped()) : std::map<std::string, Value>{});
        it = stores_.emplace(name, std::move(store)).first;
    }
    return *it->second;
}

SqliteStore::SqliteStore(SqliteStoreProvider& owner, std::string name, std::map<std::string, Value> saved)
    : owner_(owner), name_(std::move(name)), saved_(std::move(saved)) {}

void SqliteStore::set(const std::string& field, const Value& v) { staged_[field] = v; }

std::optional<Value> SqliteStore::get(const std::string& field) const {
    if (auto it = staged_.find(field); it != staged_.end()) return it->second;
    if (auto it = saved_.find(field); it != saved_.end()) return it->second;
    return std::nullopt;
}

std::size_t SqliteStore::size() const {
    std::size_t n = saved_.size();
    for (auto& [field, v] : staged_) n += saved_.count(field) ? 0 : 1;
    return n;
}

void SqliteStore::flush() {
    if (staged_.empty()) return;
    sqlite3* db = owner_.db_;
    bool written = !db;  // with no database at all the stores live in memory: nothing to write
    if (db && exec(db, "BEGIN IMMEDIATE")) {
        Statement put(db, "INSERT OR REPLACE INTO fields (store, field, value) VALUES (?, ?, ?)");
        bool ok = put.ok();
        for (auto it = staged_.begin(); ok && it != staged_.end(); ++it) {
            put.bind(1, name_);
            put.bind(2, it->first);
            put.bind(3, toText(it->second));
            ok = sqlite3_step(put.get()) == SQLITE_DONE;
            sqlite3_reset(put.get());
        }
        written = ok && exec(db, "COMMIT");
    }
    if (!written) {
        std::string why = sqlite3_errmsg(db);
        // A failed statement or COMMIT can leave the transaction open; end it so nothing half-done stays.
        if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
        owner_.report("could not save " + name_ + " (" + why + "); will try again at the next save");
        return;
    }
    for (auto& [field, v] : staged_) saved_[field] = std::move(v);
    staged_.clear();
}

void SqliteStore::clear() {
    staged_.clear();
    saved_.clear();
    sqlite3* db = owner_.db_;
    if (!db) return;
    Statement wipe(db, "DELETE FROM fields WHERE store = ?");
    wipe.bind(1, name_);
    if (!wipe.ok() || sqlite3_step(wipe.get()) != SQLITE_DONE) {
        owner_.report("could not clear " + name_ + " (" + sqlite3_errmsg(db) + ")");
    }
}

}  // namespace sdl
