#include "platform/sdl/sqlite_store.h"

#include "display/stored_value.h"
#include "platform/aside_name.h"
#include "platform/sdl/save_reset.h"

#include <sqlite3.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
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
    std::size_t bytes(int col) const { return std::size_t(sqlite3_column_bytes(stmt_, col)); }
    std::string_view view(int col) const {
        auto p = sqlite3_column_text(stmt_, col);
        return p ? std::string_view(reinterpret_cast<const char*>(p), bytes(col)) : std::string_view();
    }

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

// "<path>.damaged-<time>" (or another kind): see platform/aside_name.h.
std::string asideName(const std::string& path, const char* kind = ".damaged-") { return platform::asideName(path, kind); }

bool isLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

const char* const kSidecars[] = {"-journal", "-wal", "-shm"};

}  // namespace

namespace {
// The file format write version in a database header, 0 when the header cannot be read.
int headerWriteVersion(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[19] = {};
    if (!in.read(header, sizeof header)) return 0;
    return static_cast<unsigned char>(header[18]);
}
}  // namespace

void SqliteStoreProvider::printToStderr(const std::string& problem) { std::cerr << "twelvedoors: " << problem << '\n'; }

SqliteStoreProvider::SqliteStoreProvider(std::string path, ProblemSink sink) : path_(std::move(path)), sink_(std::move(sink)) {
    std::string why;
    clearTheWay();
    // Nothing is written through a link: one in the file's place is moved aside (the link, not
    // what it points to), and the file is opened without following links.
    Shape shape = isLink(path_) ? (why = "it is a link, not a file", Shape::Damaged) : openFile(why) ? inspect(why) : Shape::Unusable;
    if (shape == Shape::Rekey) {
        // The rows are good: a copy of the file is kept, and the table is made again as the game
        // makes it, each field once (the last row written wins).
        keepDamagedFile(false, why);
        shape = !recoveredFrom_.empty() && rebuildTable() ? Shape::Ours : Shape::Damaged;
        if (shape == Shape::Damaged) why += "; it could not be rebuilt (" + std::string(sqlite3_errmsg(db_)) + ")";
    }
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

display::SetAside SqliteStoreProvider::setAside() {
    display::SetAside result;
    bool saved = false;
    if (db_) {
        Statement any(db_, "SELECT 1 FROM fields LIMIT 1");
        saved = !any.ok() || sqlite3_step(any.get()) != SQLITE_DONE;  // unsure: kept, not lost
    }
    if (onDisk_ && saved) {
        closeDb();
        ResetResult moved = moveFileAside(path_);
        std::string why;
        if (!moved.problem.empty()) {
            // The old file stays where it was, and so does the game: open it again as it is.
            if (!(openFile(why) && inspect(why) == Shape::Ours)) {
                onDisk_ = false;
                report("cannot use the save file " + path_ + " again (" + why + "); progress will not be kept this time");
                if (sqlite3_open(":memory:", &db_) == SQLITE_OK) createSchema();
            }
            result.problem = moved.problem;
            return result;
        }
        result.where = moved.movedTo;
        if (openFile(why) && inspect(why) == Shape::Empty) {
            createSchema();
        } else {
            onDisk_ = false;
            report("cannot make a new save file " + path_ + " (" + why + "); progress will not be kept this time");
            closeDb();
            if (sqlite3_open(":memory:", &db_) == SQLITE_OK) createSchema();
        }
    } else if (db_) {
        // Nothing saved, or stores in memory only: nothing on disk to keep; the game itself
        // starts afresh.
        exec(db_, "DELETE FROM fields");
    }
    loaded_.clear();
    for (auto& [name, store] : stores_) {
        store->saved_.clear();
        store->staged_.clear();
    }
    refusedFields_.clear();
    pendingClear_.clear();
    writeFailed_ = false;
    copyIsCurrent_ = false;
    result.done = true;
    return result;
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
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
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
        // Reading the first page also rolls back a save that was cut short (a hot journal). The
        // full check, not the quick one: only it finds an index that disagrees with its table,
        // which would make what is saved differ from what is loaded. The file is a few pages.
        Statement check(db_, "PRAGMA integrity_check");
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
    // A header that claims a file format SQLite cannot write (byte 18: 1 rollback journal, 2 WAL)
    // opens read-only: no save would ever land. A file the system write-protects also opens
    // read-only; it stays where it is and loads, and each save says why it failed.
    if (sqlite3_db_readonly(db_, "main") == 1 && headerWriteVersion(path_) > 2) {
        why = "its header names a format the game cannot write";
        return Shape::Damaged;
    }
    // Everything in the schema, so that a trigger, index or view the game did not make (a trigger
    // could undo every save) is refused as well as a foreign table.
    std::vector<std::string> objects, foreign;
    {
        Statement list(db_, "SELECT type, name FROM sqlite_master ORDER BY name");
        int rc = SQLITE_ERROR;
        while (list.ok() && (rc = sqlite3_step(list.get())) == SQLITE_ROW) {
            std::string object = list.text(0) + " " + list.text(1);
            objects.push_back(object);
            if (object != "table fields" && object != "index sqlite_autoindex_fields_1") foreign.push_back(object);
        }
        if (!list.ok() || rc != SQLITE_DONE) {
            why = sqlite3_errmsg(db_);
            return isDamage(list.ok() ? rc : list.prepareCode()) ? Shape::Damaged : Shape::Unusable;
        }
    }
    if (objects.empty()) {
        // A new file has no pages; one whose table was dropped still holds its old pages.
        Statement pages(db_, "PRAGMA page_count");
        if (pages.ok() && sqlite3_step(pages.get()) == SQLITE_ROW && sqlite3_column_int64(pages.get(), 0) > 0) {
            why = "it has no table of fields";
            return Shape::Damaged;
        }
        return Shape::Empty;
    }
    if (!foreign.empty()) {
        why = "it holds what the game did not make";
        for (auto& t : foreign) why += (&t == &foreign.front() ? ": " : ", ") + t;
        return Shape::Damaged;
    }
    // Names, types, the not-null rules and the key (store, field): without the key every save
    // would add rows instead of replacing them, and the file would grow without end.
    std::vector<std::string> columns, shape;
    {
        Statement info(db_, "PRAGMA table_info(fields)");
        while (info.ok() && sqlite3_step(info.get()) == SQLITE_ROW) {
            columns.push_back(info.text(1));
            shape.push_back(info.text(1) + " " + info.text(2) + " " + info.text(3) + " " + info.text(5));
        }
    }
    if (columns != std::vector<std::string>{"store", "field", "value"}) {
        why = columns.empty() ? "it has no table of fields" : "the table of fields has other columns";
        return Shape::Damaged;
    }
    if (shape != std::vector<std::string>{"store TEXT 1 1", "field TEXT 1 2", "value TEXT 1 0"}) {
        why = "its table of fields lacks its key or its column rules";
        return Shape::Rekey;
    }
    exec(db_, "PRAGMA journal_mode=DELETE");
    exec(db_, "PRAGMA synchronous=FULL");
    return Shape::Ours;
}

bool SqliteStoreProvider::rebuildTable() {
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    bool ok = exec(db_,
                   "CREATE TABLE fields_rebuilt ("
                   " store TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,"
                   " PRIMARY KEY (store, field));"
                   "INSERT OR REPLACE INTO fields_rebuilt (store, field, value)"
                   " SELECT CAST(store AS TEXT), CAST(field AS TEXT), CAST(value AS TEXT) FROM fields"
                   " WHERE store IS NOT NULL AND field IS NOT NULL AND value IS NOT NULL ORDER BY rowid;"
                   "DROP TABLE fields;"
                   "ALTER TABLE fields_rebuilt RENAME TO fields;") &&
              exec(db_, "COMMIT");
    if (!ok && !sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    if (ok) {
        exec(db_, "PRAGMA journal_mode=DELETE");
        exec(db_, "PRAGMA synchronous=FULL");
    }
    return ok;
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
    std::string reasons;
    {
        Statement rows(db_, "SELECT store, field, value FROM fields");
        while (rows.ok() && sqlite3_step(rows.get()) == SQLITE_ROW) {
            std::string store = rows.text(0), field = rows.text(1);
            Value v;
            std::string why = rows.isNull(2) ? "empty" : display::stored::read(rows.view(2), v);
            if (!why.empty()) {
                unreadable.emplace_back(store, field);
                refusedFields_.insert(store + "." + field);  // told here: the game need not tell it again
                reasons += (reasons.empty() ? "" : ", ") + store + "." + field + " (" + why + ")";
            } else {
                loaded_[store][field] = std::move(v);
            }
        }
    }
    if (unreadable.empty()) return;
    // The rest of the save is good: keep playing with it, keep the whole file as it was for
    // whoever wants to look, and drop the unreadable fields so the next start is clean.
    keepDamagedFile(false, std::to_string(unreadable.size()) + " field(s) are not readable: " + reasons);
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

// SQLite opens its journal beside the file without following links, so a link (or a folder) at a
// journal's name makes every save fail: such a thing is moved aside, under a name of its own. A
// journal that is a file is the file's own and stays. True when something was moved.
bool SqliteStoreProvider::clearTheWay() {
    bool moved = false;
    for (const char* s : kSidecars) {
        const std::string sidecar = path_ + s;
        std::error_code ec;
        fs::file_status st = fs::symlink_status(sidecar, ec);
        if (!fs::exists(st) || fs::is_regular_file(st)) continue;
        const std::string aside = asideName(sidecar, ".in-the-way-");
        fs::rename(sidecar, aside, ec);
        if (ec) {
            report(sidecar + " is in the way of the save file " + path_ + " (" + (fs::is_symlink(st) ? "a link" : "not a file") +
                   ") and could not be moved aside (" + ec.message() + ")");
            continue;
        }
        moved = true;
        report(sidecar + " was in the way of the save file " + path_ + " (" + (fs::is_symlink(st) ? "a link" : "not a file") +
               "); moved it to " + aside);
    }
    return moved;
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
    copyIsCurrent_ = !move;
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

void SqliteStore::flush() { owner_.flushTogether({this}); }

void SqliteStore::refuse(const std::string& field, const std::string& why) { owner_.refused(name_, field, why); }

void SqliteStoreProvider::flushTogether(const std::vector<display::Store*>& stores) {
    std::vector<SqliteStore*> ours;
    std::string names;
    for (display::Store* s : stores) {
        auto* store = dynamic_cast<SqliteStore*>(s);
        if (!store || &store->owner_ != this) {
            s->flush();  // not one of ours: it cannot share our transaction
            continue;
        }
        if (store->staged_.empty()) continue;
        ours.push_back(store);
        names += (names.empty() ? "" : " and ") + store->name_;
    }
    if (ours.empty() && pendingClear_.empty()) return;
    std::string why;
    if (!commit(ours, why) && !(clearTheWay() && commit(ours, why))) {
        writeFailed_ = true;
        report("could not save " + (names.empty() ? std::string("the stores") : names) + " (" + why +
               "); will try again at the next save");
        return;
    }
    writeFailed_ = false;
    for (SqliteStore* store : ours) {
        for (auto& [field, v] : store->staged_) store->saved_[field] = std::move(v);
        store->staged_.clear();
    }
}

void SqliteStoreProvider::clearTogether(const std::vector<display::Store*>& stores) {
    std::string names;
    for (display::Store* s : stores) {
        auto* store = dynamic_cast<SqliteStore*>(s);
        if (!store || &store->owner_ != this) {
            s->clear();
            continue;
        }
        store->staged_.clear();
        store->saved_.clear();
        pendingClear_.insert(store->name_);
        names += (names.empty() ? "" : ", ") + store->name_;
    }
    if (pendingClear_.empty()) return;
    std::string why;
    if (!commit({}, why) && !(clearTheWay() && commit({}, why))) {
        writeFailed_ = true;
        report("could not clear " + names + " (" + why + "); will try again at the next save");
    } else {
        writeFailed_ = false;
    }
}

// One transaction: the stores cleared since the last commit emptied, then the staged fields of
// `ours` written. On failure nothing changes on disk and everything stays pending.
bool SqliteStoreProvider::commit(const std::vector<SqliteStore*>& ours, std::string& why) {
    if (!db_) {  // with no database at all the stores live in memory: nothing to write
        pendingClear_.clear();
        return true;
    }
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    if (ok && !pendingClear_.empty()) {
        Statement wipe(db_, "DELETE FROM fields WHERE store = ?");
        ok = wipe.ok();
        for (auto it = pendingClear_.begin(); ok && it != pendingClear_.end(); ++it) {
            wipe.bind(1, *it);
            ok = sqlite3_step(wipe.get()) == SQLITE_DONE;
            sqlite3_reset(wipe.get());
        }
    }
    if (ok && !ours.empty()) {
        Statement put(db_, "INSERT OR REPLACE INTO fields (store, field, value) VALUES (?, ?, ?)");
        ok = put.ok();
        for (SqliteStore* store : ours) {
            for (auto it = store->staged_.begin(); ok && it != store->staged_.end(); ++it) {
                put.bind(1, store->name_);
                put.bind(2, it->first);
                put.bind(3, toText(it->second));
                ok = sqlite3_step(put.get()) == SQLITE_DONE;
                sqlite3_reset(put.get());
            }
        }
    }
    ok = ok && exec(db_, "COMMIT");
    if (!ok) {
        why = sqlite3_errmsg(db_);
        // A failed statement or COMMIT can leave the transaction open; end it so nothing half-done stays.
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        return false;
    }
    copyIsCurrent_ = false;
    pendingClear_.clear();
    return true;
}

void SqliteStoreProvider::keepAsideUntouched(const std::string& why) {
    for (auto& [name, store] : stores_) {
        store->saved_.clear();
        store->staged_.clear();
    }
    loaded_.clear();
    pendingClear_.clear();
    const std::string problem = "the save file " + path_ + " cannot be read by this version of the game: " + why;
    if (!onDisk_) {
        report(problem);
        return;
    }
    const std::string aside = asideName(path_, ".newer-");
    closeDb();
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (!ec) {
        for (const char* s : kSidecars) {
            std::error_code ignored;
            if (fs::exists(fs::symlink_status(path_ + s, ignored))) fs::rename(path_ + s, aside + s, ignored);
        }
    }
    std::string reopenWhy;
    if (ec || !openFile(reopenWhy) || inspect(reopenWhy) != Shape::Empty) {
        closeDb();
        onDisk_ = false;
        if (sqlite3_open(":memory:", &db_) == SQLITE_OK) createSchema(); else closeDb();
        report(problem + (ec ? "; it could not be moved aside (" + ec.message() + ")" : std::string()) +
               "; it is left as it is and progress will not be kept this time");
        return;
    }
    createSchema();
    recoveredFrom_ = aside;
    copyIsCurrent_ = false;
    report(problem + "; moved it, untouched, to " + aside +
           " and started a new save (moved back to save.db, the newer version goes on from it)");
}

// Told once per field. The file is copied before the first save after a refusal: a save would
// overwrite the refused value, and with it what someone might still make of it.
void SqliteStoreProvider::refused(const std::string& store, const std::string& field, const std::string& why) {
    if (!refusedFields_.insert(store + "." + field).second) return;
    std::string problem = "the save file " + path_ + " holds a value the game cannot use: " + store + "." + field + " " + why;
    if (!onDisk_) {
        report(problem);
        return;
    }
    if (!copyIsCurrent_) {
        std::string aside = asideName(path_);
        std::error_code ec;
        fs::copy_file(path_, aside, ec);
        if (ec) {
            report(problem + "; could not keep a copy as " + aside + " (" + ec.message() + ")");
            return;
        }
        recoveredFrom_ = aside;
        copyIsCurrent_ = true;
    }
    report(problem + "; a copy of the file is kept as " + recoveredFrom_);
}

void SqliteStore::clear() { owner_.clearTogether({this}); }

}  // namespace sdl
