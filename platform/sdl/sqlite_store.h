// The game's stores on disk: one SQLite file holding every named store as rows of
// (store, field, value as JSON text). A store's flush() is one transaction, and the file is kept
// with a rollback journal and synchronous=FULL, so a crash or power cut mid-save leaves the
// previous save whole.
//
// A file that cannot be read as our save (not a database, damaged pages, tables, indexes, views or
// triggers the game did not make) is never deleted: it is renamed to "<path>.damaged-<time>" and
// the game starts with empty stores. Fields whose value is not JSON, or nests deeper or is longer
// than any value the game stores, are dropped from the live file after the same kind of copy is
// kept. A value the game refuses later (Store::refuse) gets such a copy before the next save.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "display/services.h"

struct sqlite3;

namespace sdl {

class SqliteStore;

class SqliteStoreProvider : public display::StoreProvider {
public:
    // Told of every problem in one line of text: recovery at start, failed writes later.
    using ProblemSink = std::function<void(const std::string&)>;
    static void printToStderr(const std::string& problem);

    // Opens (creating the folder and file if needed) the save file at path. Never throws; when the
    // file cannot be used at all the stores live in memory only and the sink says so.
    explicit SqliteStoreProvider(std::string path, ProblemSink sink = printToStderr);
    ~SqliteStoreProvider() override;
    SqliteStoreProvider(const SqliteStoreProvider&) = delete;
    SqliteStoreProvider& operator=(const SqliteStoreProvider&) = delete;

    display::Store& open(const std::string& name) override;
    // One transaction for the staged fields of all the given stores (each one of ours).
    void flushTogether(const std::vector<display::Store*>& stores) override;
    // One transaction that empties the given stores; on failure they are emptied with the next save.
    void clearTogether(const std::vector<display::Store*>& stores) override;
    // Moves the file to "<path>.newer-<time>" and starts a new one (or, when it cannot be moved,
    // leaves it and plays on in memory).
    void keepAsideUntouched(const std::string& why) override;

    // The save file is moved aside as --reset moves it (<path>.reset-<time>), and a new, empty one
    // takes its place. When it cannot be moved, nothing changes.
    display::SetAside setAside() override;

    // Where an unreadable save was moved (or a damaged one copied) at start; empty if none.
    const std::string& recoveredFrom() const { return recoveredFrom_; }
    // False when the stores could not be put on disk and live in memory only.
    bool onDisk() const { return onDisk_; }
    // False while the stores live in memory only or the last save could not be written.
    bool saving() const override { return onDisk_ && !writeFailed_; }

private:
    friend class SqliteStore;
    enum class Shape { Ours, Empty, Rekey, Damaged, Unusable };

    bool openFile(std::string& why);
    Shape inspect(std::string& why);
    void createSchema();
    bool rebuildTable();
    void loadRows();
    void keepDamagedFile(bool move, const std::string& why);
    void refused(const std::string& store, const std::string& field, const std::string& why);
    bool commit(const std::vector<SqliteStore*>& ours, std::string& why);
    bool clearTheWay();
    void closeDb();
    void report(const std::string& problem) const;

    std::string path_;
    ProblemSink sink_;
    sqlite3* db_ = nullptr;
    bool onDisk_ = false;
    bool writeFailed_ = false;
    std::string recoveredFrom_;
    bool copyIsCurrent_ = false;  // a copy kept aside holds the file as it is now
    std::set<std::string> refusedFields_;  // "<store>.<field>", each told once
    std::set<std::string> pendingClear_;   // stores emptied in memory, to be emptied on disk
    std::map<std::string, std::map<std::string, display::Value>> loaded_;  // rows read at start
    std::map<std::string, std::unique_ptr<SqliteStore>> stores_;
};

class SqliteStore : public display::Store {
public:
    SqliteStore(SqliteStoreProvider& owner, std::string name, std::map<std::string, display::Value> saved);
    void set(const std::string& field, const display::Value& v) override;
    std::optional<display::Value> get(const std::string& field) const override;
    // Writes every staged field in one transaction; on failure nothing is written, the fields stay
    // staged (a later flush tries again) and the provider's sink is told.
    void flush() override;
    void clear() override;
    std::size_t size() const override;
    void refuse(const std::string& field, const std::string& why) override;

private:
    friend class SqliteStoreProvider;
    SqliteStoreProvider& owner_;
    std::string name_;
    std::map<std::string, display::Value> saved_;   // as on disk
    std::map<std::string, display::Value> staged_;  // set since the last flush
};

}  // namespace sdl
